// A modal window driven from inside its wait, as a user's events reach it. On a desktop the
// window's own event loop runs, and `inside` runs from that loop once the window is the modal one;
// on the headless screen a ModalScript hook stands in for that loop. Either way a window still
// shown when `inside` returns is hidden, which ends its wait.
#pragma once

#include <functional>
#include <string>

namespace ui {
class Form;
}

namespace testsupport {

// Calls `open`, which shows the window named `window` modally, and runs `inside` during its wait.
// Expects `inside` to have run.
void whileModal(const std::string& window, const std::function<void(ui::Form&)>& inside,
                const std::function<void()>& open);

}  // namespace testsupport
