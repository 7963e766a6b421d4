#include "screens/masters/partyscreen.h"

#include "screens/common/context.h"
#include "screens/common/grid.h"
#include "screens/common/guard.h"
#include "screens/common/suggestionlist.h"
#include "screens/common/textbox.h"
#include "screens/common/uppercase.h"
#include "shop/numbers.h"
#include "screens/common/forms.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace zelvor {

namespace {

using K = ControlKind;

// The six labels ending in " :" or ":" form one array; Label1_n is its index n.
const ControlSpec kLayout[] = {
    {.kind = K::Frame, .name = "Frame1", .left = 1200, .top = 720, .width = 8295, .height = 2085, .caption = "Supplier"},
    {.kind = K::Label, .name = "Label3", .left = 720, .top = 480, .caption = "Party ID", .parent = "Frame1"},
    {.kind = K::Text, .name = "Text2", .left = 2400, .top = 360, .width = 1575, .height = 375, .parent = "Frame1"},
    {.kind = K::Label, .name = "Label1_1", .left = 720, .top = 960, .caption = "Party Name :", .parent = "Frame1"},
    {.kind = K::Text, .name = "txtsuppname", .left = 2400, .top = 960, .width = 3255, .height = 405, .parent = "Frame1"},
    {.kind = K::Label, .name = "Label2", .left = 720, .top = 1560, .caption = "Short Name:", .parent = "Frame1"},
    {.kind = K::Text, .name = "Text1", .left = 2400, .top = 1560, .width = 3255, .height = 375, .parent = "Frame1"},
    {.kind = K::Frame, .name = "Frame2", .left = 1200, .top = 2880, .width = 8295, .height = 2445, .caption = "Supplier Details"},
    {.kind = K::Label, .name = "Label1_2", .left = 900, .top = 360, .caption = "Address :", .parent = "Frame2"},
    {.kind = K::Text, .name = "txtsuppaddress", .left = 2340, .top = 360, .width = 4605, .height = 405, .parent = "Frame2"},
    {.kind = K::Label, .name = "Label1_3", .left = 900, .top = 840, .caption = "City :", .parent = "Frame2"},
    {.kind = K::Text, .name = "txtsuppcity", .left = 2340, .top = 840, .width = 1635, .height = 405, .parent = "Frame2"},
    {.kind = K::Label, .name = "Label1_4", .left = 4560, .top = 900, .caption = "Pin Code :", .parent = "Frame2"},
    {.kind = K::Text, .name = "txtpin", .left = 5280, .top = 840, .width = 1635, .height = 405, .parent = "Frame2"},
    {.kind = K::Label, .name = "Label1_5", .left = 900, .top = 1320, .caption = "Mobile :", .parent = "Frame2"},
    {.kind = K::Text, .name = "txtphone", .left = 2340, .top = 1320, .width = 1995, .height = 405, .parent = "Frame2"},
    {.kind = K::Label, .name = "Label4", .left = 4560, .top = 1440, .caption = "C/B/S/O", .parent = "Frame2"},
    {.kind = K::Text, .name = "Text3", .left = 5520, .top = 1320, .width = 735, .height = 375, .parent = "Frame2"},
    {.kind = K::Label, .name = "Label1_6", .left = 900, .top = 1800, .caption = "Phone:", .parent = "Frame2"},
    {.kind = K::Text, .name = "txtfax", .left = 2340, .top = 1800, .width = 1995, .height = 405, .parent = "Frame2"},
    {.kind = K::Label, .name = "Label5", .left = 4560, .top = 1920, .caption = "Acc Type", .parent = "Frame2"},
    {.kind = K::Combo, .name = "Combo1", .left = 5640, .top = 1920, .width = 2535, .height = 315, .parent = "Frame2"},
    {.kind = K::Grid, .name = "MSHFlexGrid1", .left = 3600, .top = 2040, .width = 4815, .height = 2415, .hidden = true},
    {.kind = K::Button, .name = "cmddelete", .left = 1560, .top = 5640, .width = 1095, .height = 465, .caption = "&Delete"},
    {.kind = K::Button, .name = "cmdrefresh", .left = 2760, .top = 5640, .width = 1095, .height = 465, .caption = "&Save"},
    {.kind = K::Button, .name = "cmdupdate", .left = 3960, .top = 5640, .width = 1095, .height = 465, .caption = "&Update"},
    {.kind = K::Button, .name = "cmdcancle", .left = 5160, .top = 5640, .width = 1095, .height = 465, .caption = "Ca&ncel"},
    {.kind = K::Button, .name = "cmdclose", .left = 6360, .top = 5640, .width = 1095, .height = 465, .caption = "&Close", .tip = "Close this form"},
};

constexpr int kNameColumnTwips = 3000;

// "Pin Code :" has little room before its box: a smaller type keeps it readable there.
void fitBeside(QLabel* label, const QWidget* box)
{
    const int room = box->x() - label->x() - 2;
    QFont font = label->font();
    while (QFontMetrics(font).horizontalAdvance(label->text()) > room && font.pointSizeF() > 6) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        label->setFont(font);
    }
    label->adjustSize();
}

} // namespace

PartyMasterScreen::PartyMasterScreen(AppContext& context, QWidget* parent)
    : Screen(kPartyMasterForm, QStringLiteral("Suppliermaster"), parent), m_context(context),
      m_controls(this, context.dates, kLayout)
{
    m_controls.setTabOrder({"txtsuppname", "MSHFlexGrid1", "Text1", "txtsuppcity", "txtphone", "txtfax",
                            "txtsuppaddress", "txtpin", "Text3", "Combo1", "cmdrefresh", "Text2", "cmddelete",
                            "cmdupdate", "cmdcancle", "cmdclose"});
    QComboBox* accType = m_controls.combo(QStringLiteral("Combo1"));
    accType->addItems({QStringLiteral("Asset"), QStringLiteral("Liability")});
    accType->setCurrentIndex(-1);
    accType->clearEditText();
    fitBeside(m_controls.label(QStringLiteral("Label1_4")), m_controls.text(QStringLiteral("txtpin")));
    makeList();
    connectButtons();
    upperCaseTyping(this);
    // The screen opens in its first field, and Tab runs round its fields without stopping on the screen itself.
    setOpeningControl(m_controls.text(QStringLiteral("txtsuppname")));
}

void PartyMasterScreen::makeList()
{
    Grid* list = m_controls.grid(QStringLiteral("MSHFlexGrid1"));
    m_parties = new SuggestionList(
        m_context,
        {.searchBox = m_controls.text(QStringLiteral("txtsuppname")),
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
    auto onClick = [this](const char* name, void (PartyMasterScreen::*action)()) {
        connect(m_controls.button(QLatin1String(name)), &QPushButton::clicked, this, [this, action] { (this->*action)(); });
    };
    onClick("cmdrefresh", &PartyMasterScreen::save);
    onClick("cmdupdate", &PartyMasterScreen::update);
    onClick("cmddelete", &PartyMasterScreen::remove);
    onClick("cmdcancle", &PartyMasterScreen::cancel);
    onClick("cmdclose", &PartyMasterScreen::closeScreen);
}

void PartyMasterScreen::onActivated()
{
    qint64 nextId = 1;
    if (guarded(m_context.messages, [&] { nextId = nextPartyId(m_context.store); }))
        prepareNewParty(nextId);
}

// The ID, the add flag and the emptied fields of a new party. C/B/S/O and Acc Type stay for it.
void PartyMasterScreen::prepareNewParty(qint64 nextId)
{
    m_controls.setTextOf("Text2", QString::number(nextId));
    m_adding = true;
    m_controls.empty({"txtsuppname", "Text1", "txtsuppaddress", "txtsuppcity", "txtphone", "txtfax", "txtpin"});
    m_controls.grid(QStringLiteral("MSHFlexGrid1"))->setColumnWidthTwips(0, kNameColumnTwips);
}

void PartyMasterScreen::pickParty()
{
    const Grid* list = m_controls.grid(QStringLiteral("MSHFlexGrid1"));
    if (list->row() < 1)
        m_context.messages.show(QStringLiteral(" Wrong selection"));
    else if (list->col() != 0)
        m_context.messages.show(QStringLiteral("Wrong Selection"));
    else
        m_parties->pick();
}

void PartyMasterScreen::loadPicked(int row)
{
    m_controls.setTextOf("Text2", m_controls.grid(QStringLiteral("MSHFlexGrid1"))->text(row, 1));
    std::optional<PartyFields> party;
    if (!guarded(m_context.messages, [&] { party = findParty(m_context.store, leadingNumber(m_controls.textOf("Text2"))); }))
        return;
    if (party) {
        m_controls.setTextOf("Text1", party->shortName);
        m_controls.setTextOf("txtsuppaddress", party->address);
        m_controls.setTextOf("txtsuppcity", party->city);
        m_controls.setTextOf("txtfax", party->phone);
        m_controls.setTextOf("txtphone", party->mobile);
        m_controls.setTextOf("txtpin", party->pin);
    }
    m_updating = true;
}

void PartyMasterScreen::save()
{
    PartySaved result;
    if (!guarded(m_context.messages, [&] { result = saveParty(m_context.store, fields(), m_adding); }))
        return;
    m_context.messages.tell(result.outcome);
    prepareNewParty(result.nextId);
}

void PartyMasterScreen::update()
{
    if (!m_updating)
        return;
    Outcome result;
    if (!guarded(m_context.messages, [&] { result = updateParty(m_context.store, fields()); }))
        return;
    m_context.messages.tell(result);
    m_updating = false;
}

void PartyMasterScreen::remove()
{
    Outcome result;
    const QString id = m_controls.textOf("Text2");
    guarded(m_context.messages, [&] {
        requirePartyId(id);
        if (m_context.messages.askDefaultNo(QStringLiteral("Are You Sure")))
            result = deleteParty(m_context.store, id);
    });
    m_context.messages.tell(result);
}

void PartyMasterScreen::cancel()
{
    m_controls.empty({"Text1", "Text2", "txtsuppaddress", "txtphone", "txtfax", "txtpin", "txtsuppname", "txtsuppcity"});
    m_adding = false;
    m_updating = false;
}

PartyFields PartyMasterScreen::fields() const
{
    return {
        .id = m_controls.textOf("Text2"),
        .name = m_controls.textOf("txtsuppname"),
        .shortName = m_controls.textOf("Text1"),
        .address = m_controls.textOf("txtsuppaddress"),
        .city = m_controls.textOf("txtsuppcity"),
        .phone = m_controls.textOf("txtfax"),
        .mobile = m_controls.textOf("txtphone"),
        .pin = m_controls.textOf("txtpin"),
        .cbso = m_controls.textOf("Text3"),
        .accType = m_controls.combo(QStringLiteral("Combo1"))->currentText(),
    };
}

} // namespace zelvor
