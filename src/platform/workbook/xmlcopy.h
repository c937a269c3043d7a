// An XML part copied token by token from a reader into a writer, as read: elements with their
// qualified names (prefixes kept), namespace declarations and attributes in their order, text and
// white space, comments, processing instructions. The editors of the layer change what they mean
// to change on the way and copy the rest with it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <string>
#include <utility>
#include <vector>

namespace workbook::detail {

using Attributes = std::vector<std::pair<QString, QString>>;  // qualified name, value

// A start tag as read: its qualified name, its namespace declarations (as "xmlns" attributes,
// first) and its attributes, in their order.
struct StartTag {
  QString name;
  Attributes attributes;
};

StartTag startTagOf(const QXmlStreamReader& r);
QString valueOf(const StartTag& tag, const QString& name);
bool hasAttribute(const StartTag& tag, const QString& name);
// Sets the attribute (in its place, or added last).
void set(StartTag& tag, const QString& name, const QString& value);
void remove(StartTag& tag, const QString& name);
// The prefix of a qualified name with its colon ("x:"), "" for none.
QString prefixOf(const QString& qname);
void writeStart(QXmlStreamWriter& w, const StartTag& tag);

// An element recorded whole (a cell format to copy): its tokens in order.
struct Token {
  QXmlStreamReader::TokenType type;
  StartTag tag;  // StartElement
  QString text;  // Characters, Comment
};
using Element = std::vector<Token>;
void write(QXmlStreamWriter& w, const Element& e);
// The element in a form that is the same for the same content: attributes in name order, white
// space between elements left out.
QString canonical(const Element& e);

// The reader's part copied into the writer.
class Copy {
 public:
  explicit Copy(const QByteArray& xml) : r(xml), w(&out_) {}
  QXmlStreamReader r;
  QXmlStreamWriter w;

  // Writes the token the reader is on, as read.
  void token();
  // Copies the element whose start the reader is on, through its end.
  void element();
  // Records the element whose start the reader is on, through its end.
  Element record();
  // The part as written; throws Error (CannotRead) when the reader found it damaged.
  QByteArray finished(const std::string& part);

 private:
  QByteArray out_;
};

}  // namespace workbook::detail
