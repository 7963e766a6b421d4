#include "screens/masters/partyscreen.h"

#include "screens/common/context.h"
#include "screens/common/grid.h"
#include "screens/common/guard.h"
#include "screens/common/suggestionlist.h"
#include "screens/common/textbox.h"
#include "screens/common/uppercase.h"
#include "shop/numbers.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace zelvor {

namespace {

using K = ControlKind;

// The six labels ending in " :" or ":" form one array; Label1_n is its index n.
const ControlSpec kLayout[] = {
    {K::Frame, "Frame1", 1200, 720, 8295, 2085, "Supplier"},
    {K::Label, "Label3", 720, 480, 0, 0, "Party ID", "Frame1"},
    {K::Text, "Text2", 2400, 360, 1575, 375, "", "Frame1"},
    {K::Label, "Label1_1", 720, 960, 0, 0, "Party Name :", "Frame1"},
    {K::Text, "txtsuppname", 2400, 960, 3255, 405, "", "Frame1"},
    {K::Label, "Label2", 720, 1560, 0, 0, "Short Name:", "Frame1"},
    {K::Text, "Text1", 2400, 1560, 3255, 375, "", "Frame1"},
    {K::Frame, "Frame2", 1200, 2880, 8295, 2445, "Supplier Details"},
    {K::Label, "Label1_2", 900, 360, 0, 0, "Address :", "Frame2"},
    {K::Text, "txtsuppaddress", 2340, 360, 4605, 405, "", "Frame2"},
    {K::Label, "Label1_3", 900, 840, 0, 0, "City :", "Frame2"},
    {K::Text, "txtsuppcity", 2340, 840, 1635, 405, "", "Frame2"},
    {K::Label, "Label1_4", 4560, 900, 0, 0, "Pin Code :", "Frame2"},
    {K::Text, "txtpin", 5280, 840, 1635, 405, "", "Frame2"},
    {K::Label, "Label1_5", 900, 1320, 0, 0, "Mobile :", "Frame2"},
    {K::Text, "txtphone", 2340, 1320, 1995, 405, "", "Frame2"},
    {K::Label, "Label4", 4560, 1440, 0, 0, "C/B/S/O", "Frame2"},
    {K::Text, "Text3", 5520, 1320, 735, 375, "", "Frame2"},
    {K::Label, "Label1_6", 900, 1800, 0, 0, "Phone:", "Frame2"},
    {K::Text, "txtfax", 2340, 1800, 1995, 405, "", "Frame2"},
    {K::Label, "Label5", 4560, 1920, 0, 0, "Acc Type", "Frame2"},
    {K::Combo, "Combo1", 5640, 1920, 2535, 315, "", "Frame2"},
    {K::Grid, "MSHFlexGrid1", 3600, 2040, 4815, 2415, "", "", true},
    {K::Button, "cmddelete", 1560, 5640, 1095, 465, "&Delete"},
    {K::Button, "cmdrefresh", 2760, 5640, 1095, 465, "&Save"},
    {K::Button, "cmdupdate", 3960, 5640, 1095, 465, "&Update"},
    {K::Button, "cmdcancle", 5160, 5640, 1095, 465, "Ca&ncel"},
    {K::Button, "cmdclose", 6360, 5640, 1095, 465, "&Close", "", false, "Close this form"},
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
    : Screen(QStringLiteral("Form15"), QStringLiteral("Suppliermaster"), parent), m_context(context),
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
        if (code == 13)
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
    setBox("Text2", QString::number(nextId));
    m_adding = true;
    clearBoxes({"txtsuppname", "Text1", "txtsuppaddress", "txtsuppcity", "txtphone", "txtfax", "txtpin"});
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
    setBox("Text2", m_controls.grid(QStringLiteral("MSHFlexGrid1"))->text(row, 1));
    std::optional<PartyFields> party;
    if (!guarded(m_context.messages, [&] { party = findParty(m_context.store, leadingNumber(box("Text2"))); }))
        return;
    if (party) {
        setBox("Text1", party->shortName);
        setBox("txtsuppaddress", party->address);
        setBox("txtsuppcity", party->city);
        setBox("txtfax", party->phone);
        setBox("txtphone", party->mobile);
        setBox("txtpin", party->pin);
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
    const QString id = box("Text2");
    guarded(m_context.messages, [&] {
        requirePartyId(id);
        if (m_context.messages.askDefaultNo(QStringLiteral("Are You Sure")))
            result = deleteParty(m_context.store, id);
    });
    m_context.messages.tell(result);
}

void PartyMasterScreen::cancel()
{
    clearBoxes({"Text1", "Text2", "txtsuppaddress", "txtphone", "txtfax", "txtpin", "txtsuppname", "txtsuppcity"});
    m_adding = false;
    m_updating = false;
}

PartyFields PartyMasterScreen::fields() const
{
    return {
        .id = box("Text2"),
        .name = box("txtsuppname"),
        .shortName = box("Text1"),
        .address = box("txtsuppaddress"),
        .city = box("txtsuppcity"),
        .phone = box("txtfax"),
        .mobile = box("txtphone"),
        .pin = box("txtpin"),
        .cbso = box("Text3"),
        .accType = m_controls.combo(QStringLiteral("Combo1"))->currentText(),
    };
}

QString PartyMasterScreen::box(const char* name) const
{
    return m_controls.text(QLatin1String(name))->text();
}

void PartyMasterScreen::setBox(const char* name, const QString& text)
{
    m_controls.text(QLatin1String(name))->setText(text);
}

void PartyMasterScreen::clearBoxes(std::initializer_list<const char*> names)
{
    for (const char* name : names)
        m_controls.text(QLatin1String(name))->clear();
}

} // namespace zelvor
