/*
 * Supplies the steps that a printout strings together: find and read a template, replace tags in
 * each line, write the page and report a failure. Templates are loaded whole and handed out line
 * by line, while pages are written as they are produced. Tag values are escaped where they are
 * made, and replaceTag inserts what it is given as it stands. File errors are raised as runtime
 * errors, which the printouts catch around the whole merge.
 */
#include "reports/print/page.h"

#include <filesystem>
#include <sstream>

#include "dao/dao.h"
#include "host/context.h"
#include "host/folders.h"
#include "host/hostlog.h"
#include "host/identity.h"
#include "host/retry.h"
#include "hostlib/kelvast.h"
#include "platform/platform.h"
#include "reports/print/header.h"
#include "reports/reportstate.h"
#include "ui/figures.h"
#include "vb/dates.h"
#include "vb/error.h"
#include "vb/format.h"
#include "vb/links.h"
#include "vb/strings.h"

namespace reports {

std::string templatePath(const std::string& name) {
  const std::string site = host::programFolder() + "\\" + name;
  std::error_code ec;
  // The resolved path serves only for this test; the unresolved one is returned, and TemplateFile
  // resolves it again. With the error_code a missing path counts as false instead of throwing.
  if (std::filesystem::is_regular_file(dao::resolvePath(site), ec)) return site;
  // The templates installed with the program, beside its executable.
  const std::string installed = platform::ProgramFilesFolder() + "/" + name;
  if (std::filesystem::is_regular_file(installed, ec)) return installed;
  return site;
}

std::string pageBaseFolder() {
  std::string header = templatePath("CMP.JPG");
  // If resolving fails, the path as templatePath gave it is used.
  host::ignoreErrors([&] { header = dao::resolvePath(header); });
  return std::filesystem::path(header).parent_path().string();
}

std::string pagePath(const std::string& name) {
  return platform::ProcessFilesFolder("pages") + "/" + name;
}

TemplateFile::TemplateFile(const std::string& path) {
  const std::string resolved = dao::resolvePath(path);
  std::error_code ec;
  std::optional<vb::RefusedLink> refused;
  const vb::HeldPlace file = vb::heldFileOf(resolved, refused);  // the file judged is the file read
  if (!file.folder || !std::filesystem::is_regular_file(file.held(), ec))
    throw vb::RuntimeError(vb::FileNotFound);
  // Binary mode keeps the line ends as stored; readLine deals with all three kinds.
  std::ifstream in(file.held(), std::ios::binary);
  if (!in) throw vb::RuntimeError(vb::FileNotFound);
  std::ostringstream all;
  all << in.rdbuf();
  text_ = all.str();
}

// The text "A\r\n\r\nB" yields "A", "" and "B". A line break at the very end does not yield an
// extra empty line.
bool TemplateFile::readLine(std::string& line) {
  if (pos_ >= text_.size()) return false;
  const std::size_t end = text_.find_first_of("\r\n", pos_);
  if (end == std::string::npos) {
    line = text_.substr(pos_);
    pos_ = text_.size();
    return true;
  }
  line = text_.substr(pos_, end - pos_);
  pos_ = end + 1;
  // CR LF counts as one line end; without this step each such pair would add an empty line.
  if (text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  return true;
}

PageFile::PageFile(const std::string& path) : path_(path) {
  // Binary mode, because writeLine adds CR LF itself and text mode on Windows would put a second
  // CR before the LF.
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) throw vb::RuntimeError(vb::PathFileAccessError);
}

void PageFile::writeLine(const std::string& line) {
  out_ << line << "\r\n";
  if (!out_) throw vb::RuntimeError(vb::PathFileAccessError);
}

void PageFile::close() {
  if (!out_.is_open()) return;
  out_.close();
  // Written lines may still sit in the stream's buffer, so a full disk can show up only here. A
  // caller that skips close() would miss it.
  if (out_.fail()) throw vb::RuntimeError(vb::PathFileAccessError);
}

CompanyInfo FetchCompanyInfo() {
  const host::HostContext& c = host::ctx();
  auto lib = hostlib::CreateClsKelvast();
  // The library object gets its access value, date format and path before the first text is asked
  // for.
  lib->setBSLMS(host::hostAccessValue());
  lib->setDTFormat(c.DateFormat);
  lib->KelvastPath(c.HostLibPath);
  CompanyInfo info;
  for (int i = 1; i <= 9; ++i) info.texts[static_cast<std::size_t>(i - 1)] = lib->compinfo(i);
  // The support texts follow the nine company texts: gSupport(1) goes to index 9, which
  // commonTagValue reads for *F44* (44 - 35).
  for (int i = 1; i <= 4; ++i) info.texts[static_cast<std::size_t>(i + 8)] = lib->gSupport(i);
  return info;
}

std::string htmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // One pass over the input, so the "&" of an entity just written is not escaped again.
  for (char ch : text) {
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += ch;
    }
  }
  return out;
}

void replaceTag(std::string& line, std::string_view tag, std::string_view value) {
  if (tag.empty()) return;
  // The search resumes behind the inserted value. A value that contains the tag, such as an own
  // picture path ending in CMP.JPG, would otherwise be replaced again without end.
  for (std::size_t at = line.find(tag); at != std::string::npos; at = line.find(tag, at + value.size()))
    line.replace(at, tag.size(), value);
}

std::string commonTagValue(int number, const CompanyInfo& info) {
  const host::HostContext& c = host::ctx();
  // Tags 35 to 47 map to indexes 0 to 12, the full array.
  if (number >= 35 && number <= 47) return htmlEscape(info.texts[static_cast<std::size_t>(number - 35)]);
  switch (number) {
    case 48:
      return htmlEscape(vb::Format(vb::Now(), c.DateFormat));
    case 49:
      return vb::Format(vb::Now(), "hh:nn:ss AM/PM");
    case 50:
      return htmlEscape(c.UserName);
    case 51:
      return htmlEscape(c.UserAccount);
    case 52:
      return htmlEscape(c.UserTitle);
    case 53:
      return htmlEscape(c.UserClass);
    case 54:
      return htmlEscape(c.UserEMail);
    case 55:
      return htmlEscape(c.UserWorkPhone);
    case 56:
      return htmlEscape(c.UserCellPhone);
    case 57: {
      const host::ProgramVersion v = host::programVersion();
      return std::to_string(v.Major) + "." + std::to_string(v.Minor) + "." + std::to_string(v.Revision);
    }
    case 58:
      return htmlEscape(host::legalNotice());
    case 59:
      return htmlEscape(c.DataPath);
    default:
      return "";
  }
}

void replaceCommonTags(std::string& line, const CompanyInfo& info, int first, int last) {
  for (int n = first; n <= last; ++n) {
    const std::string tag = "*F" + std::to_string(n) + "*";
    // The value is worked out only for a tag that the line holds.
    if (line.find(tag) != std::string::npos) replaceTag(line, tag, commonTagValue(n, info));
  }
}

void replaceUserTag(std::string& line) {
  static constexpr std::string_view tag = "////USER\\\\\\\\";
  if (line.find(tag) != std::string::npos) replaceTag(line, tag, htmlEscape(vb::UCase(host::ctx().UserName)));
}

void applyHeaderPicture(std::string& line) {
  if (vb::UCase(line).find("CMP.JPG") == std::string::npos) return;
  // Must come before the setting is used, as it refreshes reportState(). If the read fails, the
  // values held from before decide.
  LoadReportHeader();
  const ReportState& s = reportState();
  if (!s.OwnHeader) return;
  std::string path = s.HeaderPath;
  // A path that cannot be resolved is used as it is held.
  host::ignoreErrors([&] { path = dao::resolvePath(s.HeaderPath); });
  replaceTag(line, "CMP.JPG", htmlEscape(path));
}

void reportConversionError(const std::string& code) {
  host::recordLastError();
  host::DataRoutine report{code, "Conversion Error", "Cannot modify template file."};
  report.warningIcon = true;
  host::reportDataError(report);
}

std::string pageSizeCaption(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(dao::resolvePath(path), ec);
  // A file whose size cannot be read is shown as size zero.
  return ui::shownFormat(vb::Variant(ec ? 0.0 : static_cast<double>(size)), "0,000") + " Bytes";
}

}  // namespace reports
