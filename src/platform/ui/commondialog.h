// The common dialog control of a window ("CD1"): the file open and save dialogs and the colour
// dialog, prepared through its properties and shown by ShowOpen, ShowSave or ShowColor.
//
//   CommonDialog& cd = form.commonDialog("CD1");
//   cd.setFileName("*.MDB");                 // a pattern lists such files; a name is offered
//   cd.setFilter("ARCHIVE DATABASE");        // "Desc|*.x|Other|*.y", or a description alone
//   cd.setDialogTitle("Select Archive:");
//   cd.setInitDir(programFolder);
//   cd.ShowOpen();
//   if (vb::UCase(cd.FileName()) == "*.MDB") return;  // cancelled: the name is as it was set
//
// A cancelled dialog changes nothing: FileName keeps what it was set to, Color too. In tests a
// BoxScript answers the dialogs (answerFile, answerColor, cancelDialog) and records them as
// "FileOpen", "FileSave" and "Color".
#pragma once

#include <cstdint>
#include <string>

#include "ui/control.h"

namespace ui {

class CommonDialog : public Control {
 public:
  CommonDialog(Form& form, std::string name);
  Kind kind() const override { return Kind::CommonDialog; }
  bool Visible() const override { return false; }
  void setVisible(bool) override {}

  const std::string& FileName() const { return fileName_; }
  void setFileName(const std::string& name) { fileName_ = name; }
  const std::string& Filter() const { return filter_; }
  void setFilter(const std::string& filter) { filter_ = filter; }
  const std::string& DialogTitle() const { return title_; }
  void setDialogTitle(const std::string& title) { title_ = title; }
  const std::string& InitDir() const { return initDir_; }
  void setInitDir(const std::string& folder) { initDir_ = folder; }
  std::int32_t Color() const { return colour_; }
  void setColor(std::int32_t colour) { colour_ = colour; }

  void ShowOpen();
  void ShowSave();
  void ShowColor();

  // The filter as the file dialogs take it ("Desc (*.a *.A)|..."), for tests.
  std::string dialogFilter() const;

  bool setProperty(std::string_view name, std::string_view value) override;

 private:
  std::string fileName_, filter_, title_, initDir_;
  std::int32_t colour_ = 0;
};

}  // namespace ui
