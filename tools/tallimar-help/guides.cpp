/*
 * Lays out the built-in guide texts as two PDF files, the administrators' one being the user guide
 * with more text appended.
 */
#include "guides.h"

#include <filesystem>
#include <system_error>

#include "guidetexts.h"
#include "ui/textpdf.h"

namespace help {

bool writeGuides(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path dir(folder);
  const std::string user(kUserGuide), admin = std::string(kUserGuide) + "\n" + kAdminGuide;
  // Stops at the first failure, so mainad.pdf is then not attempted.
  return ui::WriteMarkdownPdf(user, "Tallimar guide", (dir / "main.pdf").string()) &&
         ui::WriteMarkdownPdf(admin, "Tallimar guide for administrators", (dir / "mainad.pdf").string());
}

}  // namespace help
