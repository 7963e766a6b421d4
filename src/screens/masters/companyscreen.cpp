#include "screens/masters/companyscreen.h"

#include "screens/common/context.h"
#include "screens/common/guard.h"
#include "screens/common/textbox.h"
#include "screens/common/uppercase.h"
#include "shop/company.h"

#include <QPushButton>

namespace zelvor {

namespace {

using K = ControlKind;

const ControlSpec kLayout[] = {
    {K::Label, "Label1", 1800, 840, 1935, 375, "Company Code"},
    {K::Text, "Text1", 3840, 840, 4335, 375},
    {K::Label, "Label2", 1800, 1440, 1935, 375, "Company Name"},
    {K::Text, "Text2", 3840, 1440, 4335, 375},
    {K::Label, "Label3", 1800, 2040, 1935, 375, "Short Name"},
    {K::Text, "Text3", 3840, 2040, 2295, 375},
    {K::Label, "Label4", 1800, 2640, 1935, 375, "Address"},
    {K::Text, "Text4", 3840, 2640, 4335, 375},
    {K::Label, "Label5", 1800, 3240, 1935, 405, "Pin"},
    {K::Text, "Text5", 3840, 3240, 2295, 405},
    {K::Button, "Command5", 3600, 4200, 855, 495, "Save"},
    {K::Button, "Command2", 4680, 4200, 855, 495, "Edit"},
    {K::Button, "Command3", 5760, 4200, 975, 495, "Delete"},
    {K::Button, "Command4", 6960, 4200, 855, 495, "Close"},
};

const char* const kBoxes[] = {"Text1", "Text2", "Text3", "Text4", "Text5"};

} // namespace

CompanyMasterScreen::CompanyMasterScreen(AppContext& context, QWidget* parent)
    : Screen(QStringLiteral("Form17"), QStringLiteral("Company Master"), parent), m_context(context),
      m_controls(this, context.dates, kLayout)
{
    m_controls.setTabOrder({"Text1", "Text2", "Text3", "Text4", "Text5", "Command5", "Command4", "Command3", "Command2"});
    upperCaseTyping(this);
    clearFields();
    connect(m_controls.button(QStringLiteral("Command5")), &QPushButton::clicked, this, [this] { save(); });
    connect(m_controls.button(QStringLiteral("Command4")), &QPushButton::clicked, this, [this] { closeScreen(); });
    // The screen opens in its first field, and Tab runs round its fields without stopping on the screen itself.
    setOpeningControl(m_controls.text(QStringLiteral("Text1")));
}

void CompanyMasterScreen::save()
{
    auto box = [this](const char* name) { return m_controls.text(QLatin1String(name))->text(); };
    const CompanyFields fields{box("Text1"), box("Text2"), box("Text3"), box("Text4"), box("Text5")};
    Outcome result;
    if (!guarded(m_context.messages, [&] { result = saveCompany(m_context.store, fields); }))
        return;
    m_context.messages.tell(result);
    clearFields();
    m_controls.text(QStringLiteral("Text1"))->setFocus();
}

void CompanyMasterScreen::clearFields()
{
    for (const char* name : kBoxes)
        m_controls.text(QLatin1String(name))->clear();
}

} // namespace zelvor
