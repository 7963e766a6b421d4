/*
 * Builds a form of five text boxes from a layout table and stores what is typed in them as a new
 * company. The names in the table are the keys by which the rest of the code finds each control.
 * Save gathers the boxes into one CompanyFields, hands it to saveCompany, shows the outcome and
 * empties the form for the next entry. What is typed lives in the boxes alone until then.
 */
#include "screens/masters/companyscreen.h"

#include "screens/common/context.h"
#include "screens/common/forms.h"
#include "screens/common/guard.h"
#include "screens/common/textbox.h"
#include "screens/common/uppercase.h"
#include "screens/masters/companycontrols.h"
#include "shop/masters/companymaster.h"

#include <QPushButton>

namespace zelvor {

using namespace companyctl;

namespace {

using K = ControlKind;

const ControlSpec kLayout[] = {
    {.kind = K::Label, .name = kCodeLabel, .left = 1800, .top = 840, .width = 1935, .height = 375, .caption = "Company Code"},
    {.kind = K::Text, .name = kCode, .left = 3840, .top = 840, .width = 4335, .height = 375},
    {.kind = K::Label, .name = kNameLabel, .left = 1800, .top = 1440, .width = 1935, .height = 375, .caption = "Company Name"},
    {.kind = K::Text, .name = kName, .left = 3840, .top = 1440, .width = 4335, .height = 375},
    {.kind = K::Label, .name = kShortNameLabel, .left = 1800, .top = 2040, .width = 1935, .height = 375, .caption = "Short Name"},
    {.kind = K::Text, .name = kShortName, .left = 3840, .top = 2040, .width = 2295, .height = 375},
    {.kind = K::Label, .name = kAddressLabel, .left = 1800, .top = 2640, .width = 1935, .height = 375, .caption = "Address"},
    {.kind = K::Text, .name = kAddress, .left = 3840, .top = 2640, .width = 4335, .height = 375},
    {.kind = K::Label, .name = kPinLabel, .left = 1800, .top = 3240, .width = 1935, .height = 405, .caption = "Pin"},
    {.kind = K::Text, .name = kPin, .left = 3840, .top = 3240, .width = 2295, .height = 405},
    {.kind = K::Button, .name = kSave, .left = 3600, .top = 4200, .width = 855, .height = 495, .caption = "Save"},
    {.kind = K::Button, .name = kEdit, .left = 4680, .top = 4200, .width = 855, .height = 495, .caption = "Edit"},
    {.kind = K::Button, .name = kDelete, .left = 5760, .top = 4200, .width = 975, .height = 495, .caption = "Delete"},
    {.kind = K::Button, .name = kClose, .left = 6960, .top = 4200, .width = 855, .height = 495, .caption = "Close"},
};

// The boxes that clearFields empties. A box added to the layout must be added here as well, or its
// text would stay on the screen for the next company.
const QStringList kBoxes = {kCode, kName, kShortName, kAddress, kPin};

} // namespace

CompanyMasterScreen::CompanyMasterScreen(AppContext& context, QWidget* parent)
    : Screen(kCompanyMasterForm, QStringLiteral("Company Master"), parent), m_context(context),
      m_controls(this, context.dates, kLayout)
{
    m_controls.setTabOrder({kCode, kName, kShortName, kAddress, kPin, kSave, kClose, kDelete, kEdit});
    // The member initialiser of m_controls has built the controls by now, as this call needs.
    upperCaseTyping(this);
    clearFields();
    connect(m_controls.button(kSave), &QPushButton::clicked, this, [this] { save(); });
    connect(m_controls.button(kClose), &QPushButton::clicked, this, [this] { closeScreen(); });
    // The screen opens in its first field, and Tab runs round its fields without stopping on the screen itself.
    setOpeningControl(m_controls.text(kCode));
}

void CompanyMasterScreen::save()
{
    const Controls& c = m_controls;
    const CompanyFields fields{c.textOf(kCode), c.textOf(kName), c.textOf(kShortName), c.textOf(kAddress),
                               c.textOf(kPin)};
    Outcome result;
    // A failure leaves before clearFields, so the typed text stays for another try. An outcome
    // that does come back is shown and the boxes are emptied, whatever it says.
    if (!guarded(m_context.messages, [&] { result = saveCompany(m_context.store, fields); }))
        return;
    m_context.messages.tell(result);
    clearFields();
    // The click left the focus on Save; the next company's code can be typed straight away.
    m_controls.text(kCode)->setFocus();
}

void CompanyMasterScreen::clearFields()
{
    m_controls.empty(kBoxes);
}

} // namespace zelvor
