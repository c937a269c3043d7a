// A fresh demo site in a temporary folder with the stand-in sibling add-ins on the test's bus,
// and the program started on it as the host starts it.
#pragma once

#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "ui/msgbox.h"

namespace ui {
class Form;
}

namespace walk {

class Siblings;

class DemoSession {
 public:
  // Builds the site in `folder` of a temporary folder and starts the siblings; the registry goes to
  // the temporary folder and the program's end is a hook that returns.
  explicit DemoSession(const std::string& folder = "site");
  ~DemoSession();
  DemoSession(const DemoSession&) = delete;
  DemoSession& operator=(const DemoSession&) = delete;

  // Whether every sibling took its name on the bus.
  bool ready();
  const std::filesystem::path& site() const { return site_; }
  // The folder that prints write their PDF files into.
  const std::string& prints() const { return prints_; }
  // Starts the program on the site and runs `walk` once the start-up has filled the main window;
  // the program's status.
  int play(const std::function<void()>& walk);

 private:
  QTemporaryDir dir_;
  std::filesystem::path site_;
  std::string prints_;
  std::unique_ptr<Siblings> siblings_;
};

// A box that reports a failure: a VMxxx code, or an engine or runtime error number in its text.
bool failureBox(const ui::ShownBox& b);

// Chooses the first entry of a list that names something, as a user picks it; a list that shows
// an entry keeps it.
void chooseFirst(ui::Form& f, const char* name);

}  // namespace walk
