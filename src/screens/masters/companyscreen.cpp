#include "screens/masters/companyscreen.h"

#include "screens/common/context.h"
#include "screens/common/guard.h"
#include "screens/common/textbox.h"
#include "screens/common/uppercase.h"
#include "shop/company.h"
#include "screens/common/forms.h"

#include <QPushButton>

namespace zelvor {

namespace {

using K = ControlKind;

const ControlSpec kLayout[] = {
    {.kind = K::Label, .name = "Label1", .left = 1800, .top = 840, .width = 1935, .height = 375, .caption = "Company Code"},
    {.kind = K::Text, .name = "Text1", .left = 3840, .top = 840, .width = 4335, .height = 375},
    {.kind = K::Label, .name = "Label2", .left = 1800, .top = 1440, .width = 1935, .height = 375, .caption = "Company Name"},
    {.kind = K::Text, .name = "Text2", .left = 3840, .top = 1440, .width = 4335, .height = 375},
    {.kind = K::Label, .name = "Label3", .left = 1800, .top = 2040, .width = 1935, .height = 375, .caption = "Short Name"},
    {.kind = K::Text, .name = "Text3", .left = 3840, .top = 2040, .width = 2295, .height = 375},
    {.kind = K::Label, .name = "Label4", .left = 1800, .top = 2640, .width = 1935, .height = 375, .caption = "Address"},
    {.kind = K::Text, .name = "Text4", .left = 3840, .top = 2640, .width = 4335, .height = 375},
    {.kind = K::Label, .name = "Label5", .left = 1800, .top = 3240, .width = 1935, .height = 405, .caption = "Pin"},
    {.kind = K::Text, .name = "Text5", .left = 3840, .top = 3240, .width = 2295, .height = 405},
    {.kind = K::Button, .name = "Command5", .left = 3600, .top = 4200, .width = 855, .height = 495, .caption = "Save"},
    {.kind = K::Button, .name = "Command2", .left = 4680, .top = 4200, .width = 855, .height = 495, .caption = "Edit"},
    {.kind = K::Button, .name = "Command3", .left = 5760, .top = 4200, .width = 975, .height = 495, .caption = "Delete"},
    {.kind = K::Button, .name = "Command4", .left = 6960, .top = 4200, .width = 855, .height = 495, .caption = "Close"},
};

const QStringList kBoxes = {"Text1", "Text2", "Text3", "Text4", "Text5"};

} // namespace

CompanyMasterScreen::CompanyMasterScreen(AppContext& context, QWidget* parent)
    : Screen(kCompanyMasterForm, QStringLiteral("Company Master"), parent), m_context(context),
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
    const Controls& c = m_controls;
    const CompanyFields fields{c.textOf("Text1"), c.textOf("Text2"), c.textOf("Text3"), c.textOf("Text4"),
                               c.textOf("Text5")};
    Outcome result;
    if (!guarded(m_context.messages, [&] { result = saveCompany(m_context.store, fields); }))
        return;
    m_context.messages.tell(result);
    clearFields();
    m_controls.text(QStringLiteral("Text1"))->setFocus();
}

void CompanyMasterScreen::clearFields()
{
    m_controls.empty(kBoxes);
}

} // namespace zelvor
