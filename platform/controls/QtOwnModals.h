// The modal windows and popup menus that Qt opens inside its own code, such as a file dialog's
// "already exists" question asked inside its accept or a file list's context menu: each runs a
// loop of its own above the platform's modal loops, and no modal loop of ours stands for it.
// Once the application cancels its modal loops (it is to end: TApplication::CancelModalLoops)
// they end too, as their user's Cancel or Escape ends them: those that show at once, and each
// that shows afterwards as soon as its own loop runs.
#pragma once

#include <memory>

namespace platform::detail {

class TQtOwnModalsEnd {
public:
    // Ends those that show and watches for later ones for the object's life.
    TQtOwnModalsEnd();
    ~TQtOwnModalsEnd();
    TQtOwnModalsEnd(const TQtOwnModalsEnd&) = delete;
    TQtOwnModalsEnd& operator=(const TQtOwnModalsEnd&) = delete;

    // Ends every modal dialog and popup menu that shows now.
    static void EndShowing();

private:
    class TShowWatch;
    std::unique_ptr<TShowWatch> FWatch;
};

} // namespace platform::detail
