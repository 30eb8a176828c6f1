/*
 * Installs a show-modal hook that shows each form, lets the test drive it, returns its modal
 * result and restores the replaced hook on destruction; LocaleScope swaps the global format
 * settings the same way.
 */
#include "PropertyDialogsFixture.h"

#include "platform/controls/Application.h"

namespace dialogs_test {

ModalDriver::ModalDriver(std::function<void(TCustomForm*)> Drive) {
    // previous_ holds the replaced hook so the destructor can put it back, which lets drivers
    // nest.
    previous_ = SetShowModalHook([this, Drive](TCustomForm* Form) {
        ++Shown;
        Form->Show();
        // Handles the shown form's pending events before Drive touches its controls.
        Application->ProcessMessages();
        Drive(Form);
        const int Result = Form->ModalResult() == mrNone ? int(mrCancel) : int(Form->ModalResult());
        Form->Hide();
        return Result;
    });
}

ModalDriver::~ModalDriver() {
    SetShowModalHook(previous_);
}

LocaleScope::LocaleScope(const TFormatSettings& Settings) : saved_(FormatSettings) {
    FormatSettings = Settings;
}

LocaleScope::~LocaleScope() {
    FormatSettings = saved_;
}

} // namespace dialogs_test
