// What every printout shares: its template, read line by line from the program folder, and its
// generated page, written line by line into the user's own folder; the company and support texts
// of the host library; the tags that mean the same on every printout; the header picture rule;
// and the report of a failed merge.
//
// Usage (a printout):
//   try {
//     const CompanyInfo info = FetchCompanyInfo();
//     TemplateFile in(templatePath("trxrpt.htm"));
//     PageFile out(pagePath());
//     for (std::string line; in.readLine(line);) { replaceCommonTags(line, info, 35, 59); ...;
//     out.writeLine(line); } out.close();
//   } catch (...) { reportConversionError("VM216"); return; }
//   handOverPage(pagePath());
#pragma once

#include <array>
#include <fstream>
#include <string>
#include <string_view>

namespace reports {

// Template names and the generated pages.
inline constexpr const char* ReceiptTemplate = "trxrpt.htm";
inline constexpr const char* ItemSheetTemplate = "tblpnt.htm";
inline constexpr const char* ReportTemplate = "tblrpt.htm";
inline constexpr const char* OutputTemplate = "rptpnt.htm";
inline constexpr const char* HierarchyTemplate = "hipnt.htm";
inline constexpr const char* PageName = "tbltmp.htm";
inline constexpr const char* HierarchyPageName = "hitmp.htm";

// A template of the site's program folder, or else the one installed beside the executable; the
// site's path when neither exists (reading it then raises "File not found").
std::string templatePath(const std::string& name);
// The folder that relative names in a page (the standard header picture) refer to: the one that
// holds the templates' header picture, as templatePath finds it.
std::string pageBaseFolder();
// A generated page in the user's own folder (created when missing); "tbltmp.htm" by default.
// The item e-mail sends this file.
std::string pagePath(const std::string& name = PageName);

// A template read line by line. A line ends at CR LF, CR or LF. Opening a missing or unreadable
// file raises "File not found".
class TemplateFile {
 public:
  explicit TemplateFile(const std::string& path);
  bool readLine(std::string& line);

 private:
  std::string text_;
  std::size_t pos_ = 0;
};

// A page written line by line, each line ended by CR LF; created or emptied when opened. Raises
// "Path/File access error" when it cannot be created or written.
class PageFile {
 public:
  explicit PageFile(const std::string& path);
  void writeLine(const std::string& line);
  void close();

 private:
  std::ofstream out_;
  std::string path_;
};

// The host's company texts (1 to 9) and support texts (1 to 4) as tags *F35* to *F47* use them.
struct CompanyInfo {
  std::array<std::string, 13> texts;  // [0] company name ... [8] web site, [9] administrator ...
};
// Fetched once per printout from the host library; raises the library's error on a failure.
CompanyInfo FetchCompanyInfo();

// Text put into a page: & < > and " written as entities, so that a value never becomes markup.
std::string htmlEscape(std::string_view text);

// Every occurrence of `tag` in `line` replaced by `value` (exact, case-sensitive).
void replaceTag(std::string& line, std::string_view tag, std::string_view value);
// The value of a common tag *F35* ... *F59* (company and support texts, date, time, user fields,
// version, legal notice, data folder), escaped for the page; the clock is read at the call.
std::string commonTagValue(int number, const CompanyInfo& info);
// The common tags from *F<first>* to *F<last>* (35 ... 59), in increasing number.
void replaceCommonTags(std::string& line, const CompanyInfo& info, int first = 35, int last = 59);
// "////USER\\\\" by the user's name in upper case.
void replaceUserTag(std::string& line);
// The header picture rule: when the line, in upper case, holds "CMP.JPG", the header setting is
// read again (LoadReportHeader); with the own header chosen, every "CMP.JPG" (as written) becomes
// the own picture's path, found on disk without regard to case.
void applyHeaderPicture(std::string& line);

// The report of a failed merge, inside the catch block of the failure: LastError recorded,
// "ERROR: <code> : Conversion Error" logged, and the exclamation box "Cannot modify template
// file." with the error; no retry.
void reportConversionError(const std::string& code);

// The page's size for the preview's status bar: "0,512 Bytes", "12,345 Bytes".
std::string pageSizeCaption(const std::string& path);

}  // namespace reports
