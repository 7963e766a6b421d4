/*
 * Adds, changes and deletes parties through one form whose state is held in two flags: m_adding
 * lets Save store a new party, m_updating lets Update change a picked one. Activating the screen
 * fetches the next free ID and starts an add. Picking a name in the drop-down list loads that
 * party's details and arms Update, and Cancel drops both flags. Save and Update take their values
 * from the boxes through fields(), and changing or deleting a party also needs the owner's
 * permission.
 */
#include "screens/masters/partyscreen.h"

#include "screens/common/context.h"
#include "screens/common/forms.h"
#include "screens/common/grid.h"
#include "screens/common/guard.h"
#include "screens/common/ownergate.h"
#include "screens/common/suggestionlist.h"
#include "screens/common/textbox.h"
#include "screens/common/uppercase.h"
#include "screens/masters/partycontrols.h"
#include "shop/values/numbers.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace zelvor {

using namespace partyctl;

namespace {

using K = ControlKind;

// The six labels ending in " :" or ":" form one array; Label1_n is its index n.
const ControlSpec kLayout[] = {
    {.kind = K::Frame, .name = kIdentityFrame, .left = 1200, .top = 720, .width = 8295, .height = 2085, .caption = "Supplier"},
    {.kind = K::Label, .name = kIdLabel, .left = 720, .top = 480, .caption = "Party ID", .parent = kIdentityFrame},
    {.kind = K::Text, .name = kId, .left = 2400, .top = 360, .width = 1575, .height = 375, .parent = kIdentityFrame},
    {.kind = K::Label, .name = kNameLabel, .left = 720, .top = 960, .caption = "Party Name :", .parent = kIdentityFrame},
    {.kind = K::Text, .name = kName, .left = 2400, .top = 960, .width = 3255, .height = 405, .parent = kIdentityFrame},
    {.kind = K::Label, .name = kShortNameLabel, .left = 720, .top = 1560, .caption = "Short Name:", .parent = kIdentityFrame},
    {.kind = K::Text, .name = kShortName, .left = 2400, .top = 1560, .width = 3255, .height = 375, .parent = kIdentityFrame},
    {.kind = K::Frame, .name = kDetailsFrame, .left = 1200, .top = 2880, .width = 8295, .height = 2445, .caption = "Supplier Details"},
    {.kind = K::Label, .name = kAddressLabel, .left = 900, .top = 360, .caption = "Address :", .parent = kDetailsFrame},
    {.kind = K::Text, .name = kAddress, .left = 2340, .top = 360, .width = 4605, .height = 405, .parent = kDetailsFrame},
    {.kind = K::Label, .name = kCityLabel, .left = 900, .top = 840, .caption = "City :", .parent = kDetailsFrame},
    {.kind = K::Text, .name = kCity, .left = 2340, .top = 840, .width = 1635, .height = 405, .parent = kDetailsFrame},
    {.kind = K::Label, .name = kPinLabel, .left = 4560, .top = 900, .caption = "Pin Code :", .parent = kDetailsFrame},
    {.kind = K::Text, .name = kPin, .left = 5280, .top = 840, .width = 1635, .height = 405, .parent = kDetailsFrame},
    {.kind = K::Label, .name = kMobileLabel, .left = 900, .top = 1320, .caption = "Mobile :", .parent = kDetailsFrame},
    {.kind = K::Text, .name = kMobile, .left = 2340, .top = 1320, .width = 1995, .height = 405, .parent = kDetailsFrame},
    {.kind = K::Label, .name = kCbsoLabel, .left = 4560, .top = 1440, .caption = "C/B/S/O", .parent = kDetailsFrame},
    {.kind = K::Text, .name = kCbso, .left = 5520, .top = 1320, .width = 735, .height = 375, .parent = kDetailsFrame},
    {.kind = K::Label, .name = kPhoneLabel, .left = 900, .top = 1800, .caption = "Phone:", .parent = kDetailsFrame},
    {.kind = K::Text, .name = kPhone, .left = 2340, .top = 1800, .width = 1995, .height = 405, .parent = kDetailsFrame},
    {.kind = K::Label, .name = kAccTypeLabel, .left = 4560, .top = 1920, .caption = "Acc Type", .parent = kDetailsFrame},
    {.kind = K::Combo, .name = kAccType, .left = 5640, .top = 1920, .width = 2535, .height = 315, .parent = kDetailsFrame},
    {.kind = K::Grid, .name = kPartyList, .left = 3600, .top = 2040, .width = 4815, .height = 2415, .hidden = true, .purpose = "party list"},
    {.kind = K::Button, .name = kDelete, .left = 1560, .top = 5640, .width = 1095, .height = 465, .caption = "&Delete"},
    {.kind = K::Button, .name = kSave, .left = 2760, .top = 5640, .width = 1095, .height = 465, .caption = "&Save"},
    {.kind = K::Button, .name = kUpdate, .left = 3960, .top = 5640, .width = 1095, .height = 465, .caption = "&Update"},
    {.kind = K::Button, .name = kCancel, .left = 5160, .top = 5640, .width = 1095, .height = 465, .caption = "Ca&ncel"},
    {.kind = K::Button, .name = kClose, .left = 6360, .top = 5640, .width = 1095, .height = 465, .caption = "&Close", .tip = "Close this form"},
};

// Twips are 1440 to the inch, so the name column is a little over two inches wide.
constexpr int kNameColumnTwips = 3000;

// "Pin Code :" has little room before its box: a smaller type keeps it readable there.
void fitBeside(QLabel* label, const QWidget* box)
{
    // With the label at x 304 and the box at 352, the room is 46 pixels: the distance less a gap
    // of 2.
    const int room = box->x() - label->x() - 2;
    QFont font = label->font();
    // Shrinks by half a point at a time until the text fits or the size is down to 6. From 8
    // points that is at most four steps; at 6 it stops even if the text is still too wide.
    while (QFontMetrics(font).horizontalAdvance(label->text()) > room && font.pointSizeF() > 6) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        label->setFont(font);
    }
    // The label keeps its old size when its font changes, so it is fitted to the text again.
    label->adjustSize();
}

} // namespace

PartyMasterScreen::PartyMasterScreen(AppContext& context, QWidget* parent)
    : Screen(kPartyMasterForm, QStringLiteral("Suppliermaster"), parent), m_context(context),
      m_controls(this, context.dates, kLayout)
{
    m_controls.setTabOrder({kName, kPartyList, kShortName, kCity, kMobile, kPhone, kAddress, kPin, kCbso, kAccType,
                            kSave, kId, kDelete, kUpdate, kCancel, kClose});
    QComboBox* accType = m_controls.combo(kAccType);
    accType->addItems({QStringLiteral("Asset"), QStringLiteral("Liability")});
    // Adding items to an empty combo box selects the first one. Without this reset a party saved
    // with no choice made would be stored as "Asset".
    accType->setCurrentIndex(-1);
    accType->clearEditText();
    fitBeside(m_controls.label(kPinLabel), m_controls.text(kPin));
    makeList();
    connectButtons();
    upperCaseTyping(this);
    // The screen opens in its first field, and Tab runs round its fields without stopping on the screen itself.
    setOpeningControl(m_controls.text(kName));
}

void PartyMasterScreen::makeList()
{
    Grid* list = m_controls.grid(kPartyList);
    // With handlesPicks off the list does not act on clicks or Enter itself. They go to pickParty,
    // which checks the cell and calls pick(); that copies the name into the search box, hides the
    // list and ends in loadPicked.
    m_parties = new SuggestionList(
        m_context,
        {.searchBox = m_controls.text(kName),
         .list = list,
         .pages = partyMasterNames(),
         .handlesPicks = false,
         .onPicked = [this](int row) { loadPicked(row); }},
        this);
    connect(list, &Grid::clicked, this, [this] { pickParty(); });
    connect(list, &Grid::keyPressed, this, [this](int code) {
        if (code == kEnterCode)
            pickParty();
    });
}

void PartyMasterScreen::connectButtons()
{
    // The inner lambda copies the method pointer, so the connection stays valid after onClick has
    // gone out of scope.
    auto onClick = [this](const char* name, void (PartyMasterScreen::*action)()) {
        connect(m_controls.button(QLatin1String(name)), &QPushButton::clicked, this, [this, action] { (this->*action)(); });
    };
    onClick(kSave, &PartyMasterScreen::save);
    onClick(kUpdate, &PartyMasterScreen::update);
    onClick(kDelete, &PartyMasterScreen::remove);
    onClick(kCancel, &PartyMasterScreen::cancel);
    // closeScreen belongs to the base class; a pointer to a base method converts to one of this
    // class, so the same helper takes it.
    onClick(kClose, &PartyMasterScreen::closeScreen);
}

// Runs on each activation, not just the first, so coming back from another child window also
// starts a fresh party and empties the name and address boxes. When the ID cannot be fetched, the
// form is left as it was.
void PartyMasterScreen::onActivated()
{
    // The 1 is never shown as such: prepareNewParty runs only after nextPartyId has replaced it.
    qint64 nextId = 1;
    if (guarded(m_context.messages, [&] { nextId = nextPartyId(m_context.store); }))
        prepareNewParty(nextId);
}

// The ID, the add flag and the emptied fields of a new party. C/B/S/O and Acc Type stay for it.
void PartyMasterScreen::prepareNewParty(qint64 nextId)
{
    m_controls.setTextOf(kId, QString::number(nextId));
    m_adding = true;
    m_controls.empty({kName, kShortName, kAddress, kCity, kMobile, kPhone, kPin});
    m_controls.grid(kPartyList)->setColumnWidthTwips(0, kNameColumnTwips);
}

// A pick must be on a data row, which count from 1, and in column 0, the name. Row 3, column 0 is
// picked; row 3, column 1 gets a message and leaves the form alone.
void PartyMasterScreen::pickParty()
{
    const Grid* list = m_controls.grid(kPartyList);
    if (list->row() < 1)
        m_context.messages.show(QStringLiteral(" Wrong selection"));
    else if (list->col() != 0)
        m_context.messages.show(QStringLiteral("Wrong Selection"));
    else
        m_parties->pick();
}

void PartyMasterScreen::loadPicked(int row)
{
    // Column 1 of the list holds the party's ID. It goes into the ID box first, and the lookup
    // below reads it back from there, as do Update and Delete later.
    m_controls.setTextOf(kId, m_controls.grid(kPartyList)->text(row, 1));
    std::optional<PartyFields> party;
    if (!guarded(m_context.messages,
                 [&] { party = findParty(m_context.store, leadingNumber(m_controls.textOf(kId))); }))
        return;
    // The name is not set here, because the pick has already copied it into its box.
    if (party) {
        m_controls.setTextOf(kShortName, party->shortName);
        m_controls.setTextOf(kAddress, party->address);
        m_controls.setTextOf(kCity, party->city);
        m_controls.setTextOf(kPhone, party->phone);
        m_controls.setTextOf(kMobile, party->mobile);
        m_controls.setTextOf(kPin, party->pin);
    }
    m_updating = true;
}

void PartyMasterScreen::save()
{
    // Save without Add stores nothing: the screen only gets ready for a new party.
    PartySaved result;
    // Both cases give the ID for the next party, so the steps below are the same for them. After a
    // Cancel the first Save only fetches that ID, and prepareNewParty raises m_adding; the second
    // Save stores.
    const auto save = [&] {
        result = m_adding ? addParty(m_context.store, fields()) : PartySaved{Outcome(), nextPartyId(m_context.store)};
    };
    // On a failure the boxes and the flag stay as they are, so the entry can be corrected and
    // saved again.
    if (!guarded(m_context.messages, save))
        return;
    m_context.messages.tell(result.outcome);
    prepareNewParty(result.nextId);
}

void PartyMasterScreen::update()
{
    // Nothing happens until a party has been picked from the list.
    if (!m_updating)
        return;
    Outcome result;
    if (!ownerAllows(m_context, OwnerDeed::ChangeMaster))
        return;
    if (!guarded(m_context.messages, [&] { result = updateParty(m_context.store, fields()); }))
        return;
    m_context.messages.tell(result);
    // Each pick allows one successful update. A refusal by the owner check or a failure returns
    // earlier and keeps the flag, so Update can be pressed again without a new pick.
    m_updating = false;
}

void PartyMasterScreen::remove()
{
    Outcome result;
    // Read once, so the ID that is checked is the one deleted, whatever happens while the question
    // is open.
    const QString id = m_controls.textOf(kId);
    guarded(m_context.messages, [&] {
        // An unusable ID throws here, before the owner or the user is asked anything.
        requirePartyId(id);
        // The order matters: the question appears only once the owner check has passed, and it
        // defaults to No, so a stray Enter deletes nothing.
        if (ownerAllows(m_context, OwnerDeed::ChangeMaster) &&
            m_context.messages.ask(QStringLiteral("Are You Sure"), Messages::Default::No))
            result = deleteParty(m_context.store, id);
    });
    m_context.messages.tell(result);
}

void PartyMasterScreen::cancel()
{
    // Empties the ID as well, unlike prepareNewParty, which fills it. C/B/S/O and Acc Type are not
    // listed and keep their values.
    m_controls.empty({kShortName, kId, kAddress, kMobile, kPhone, kPin, kName, kCity});
    // With both flags down Update does nothing until the next pick, and Save stores nothing until
    // the form has been prepared again.
    m_adding = false;
    m_updating = false;
}

// Takes the texts as they stand in the boxes, without checking or converting them, for adding and
// updating alike. The account type is the combo box's text, not its index, and is empty while
// nothing is chosen.
PartyFields PartyMasterScreen::fields() const
{
    return {
        .id = m_controls.textOf(kId),
        .name = m_controls.textOf(kName),
        .shortName = m_controls.textOf(kShortName),
        .address = m_controls.textOf(kAddress),
        .city = m_controls.textOf(kCity),
        .phone = m_controls.textOf(kPhone),
        .mobile = m_controls.textOf(kMobile),
        .pin = m_controls.textOf(kPin),
        .cbso = m_controls.textOf(kCbso),
        .accType = m_controls.combo(kAccType)->currentText(),
    };
}

} // namespace zelvor
