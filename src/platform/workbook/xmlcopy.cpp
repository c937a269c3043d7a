/*
 * Moves XML from a pull reader to a stream writer without interpreting it. A start tag passes
 * through StartTag, a flat list in which namespace declarations are ordinary attributes, so a
 * caller can alter one attribute and write the others as read. Copy::token writes the reader's
 * current token and does not advance; Copy::element and Copy::record advance through an element
 * and leave the reader on its end tag. Copy::finished has to come last, because the copying
 * methods stop quietly at damaged XML and the error is raised only there.
 */
#include "workbook/xmlcopy.h"

#include <algorithm>

#include "workbook/workbook.h"

namespace workbook::detail {

StartTag startTagOf(const QXmlStreamReader& r) {
  StartTag tag{r.qualifiedName().toString(), {}};
  for (const auto& n : r.namespaceDeclarations())
    tag.attributes.emplace_back(n.prefix().isEmpty() ? QString("xmlns") : "xmlns:" + n.prefix().toString(),
                                n.namespaceUri().toString());
  // Attributes that the reader supplied from a DTD's defaults do not stand in the tag itself, so
  // they are left out.
  for (const auto& a : r.attributes())
    if (!a.isDefault()) tag.attributes.emplace_back(a.qualifiedName().toString(), a.value().toString());
  return tag;
}

QString valueOf(const StartTag& tag, const QString& name) {
  for (const auto& [n, v] : tag.attributes)
    if (n == name) return v;
  return {};
}

bool hasAttribute(const StartTag& tag, const QString& name) {
  return std::any_of(tag.attributes.begin(), tag.attributes.end(),
                     [&](const auto& a) { return a.first == name; });
}

void set(StartTag& tag, const QString& name, const QString& value) {
  for (auto& a : tag.attributes)
    if (a.first == name) {
      a.second = value;
      return;
    }
  tag.attributes.emplace_back(name, value);
}

void remove(StartTag& tag, const QString& name) {
  std::erase_if(tag.attributes, [&](const auto& a) { return a.first == name; });
}

QString prefixOf(const QString& qname) {
  const qsizetype colon = qname.indexOf(':');
  return colon < 0 ? QString() : qname.left(colon + 1);
}

// The name goes out with its prefix and declarations go out as plain attributes, so the writer has
// no namespaces to resolve and makes up no prefixes.
void writeStart(QXmlStreamWriter& w, const StartTag& tag) {
  w.writeStartElement(tag.name);
  for (const auto& [name, value] : tag.attributes) w.writeAttribute(name, value);
}

void write(QXmlStreamWriter& w, const Element& e) {
  for (const Token& t : e) {
    if (t.type == QXmlStreamReader::StartElement)
      writeStart(w, t.tag);
    else if (t.type == QXmlStreamReader::EndElement)
      w.writeEndElement();
    else if (t.type == QXmlStreamReader::Comment)
      w.writeComment(t.text);
    else
      w.writeCharacters(t.text);
  }
}

// Only for comparing: end tags lose their names and values stand unquoted. An xf with b="2" a="1"
// and one with a="1" b="2" give the same string.
QString canonical(const Element& e) {
  QString out;
  for (const Token& t : e) {
    if (t.type == QXmlStreamReader::StartElement) {
      Attributes a = t.tag.attributes;
      std::sort(a.begin(), a.end());
      out += "<" + t.tag.name;
      for (const auto& [name, value] : a) out += " " + name + "=" + value;
      out += ">";
    } else if (t.type == QXmlStreamReader::EndElement) {
      out += "</>";
    } else if (t.type == QXmlStreamReader::Characters && !t.text.trimmed().isEmpty()) {
      out += t.text;
    }
  }
  return out;
}

void Copy::token() {
  switch (r.tokenType()) {
    case QXmlStreamReader::StartDocument: {
      // The reader reports a document start even where the part has no XML declaration; its
      // version is then empty.
      const QString version = r.documentVersion().isEmpty() ? QString("1.0") : r.documentVersion().toString();
      if (r.isStandaloneDocument())
        w.writeStartDocument(version, true);
      else
        w.writeStartDocument(version);
      break;
    }
    case QXmlStreamReader::EndDocument:
      w.writeEndDocument();
      break;
    case QXmlStreamReader::StartElement:
      writeStart(w, startTagOf(r));
      break;
    case QXmlStreamReader::EndElement:
      w.writeEndElement();
      break;
    case QXmlStreamReader::Characters:
      if (r.isCDATA())
        w.writeCDATA(r.text().toString());
      else
        w.writeCharacters(r.text().toString());
      break;
    case QXmlStreamReader::Comment:
      w.writeComment(r.text().toString());
      break;
    case QXmlStreamReader::ProcessingInstruction:
      w.writeProcessingInstruction(r.processingInstructionTarget().toString(),
                                   r.processingInstructionData().toString());
      break;
    case QXmlStreamReader::DTD:
      w.writeDTD(r.text().toString());
      break;
    case QXmlStreamReader::EntityReference:
      w.writeEntityReference(r.name().toString());
      break;
    default:
      break;
  }
}

// Writes before it advances, so the start tag the reader stands on is included. For a "c" holding
// one "v" the depth runs 1, 2, 1, 0; at 0 the end tag is already written, and the caller's next
// readNext() moves past it.
void Copy::element() {
  for (int depth = 0;;) {
    token();
    if (r.isStartElement()) ++depth;
    if (r.isEndElement() && --depth == 0) return;
    if (r.atEnd()) return;
    r.readNext();
  }
}

// Advances like element() but writes nothing. CDATA is kept as plain text.
Element Copy::record() {
  Element e;
  for (int depth = 0;;) {
    if (r.isStartElement()) {
      ++depth;
      e.push_back({r.tokenType(), startTagOf(r), {}});
    } else if (r.isEndElement()) {
      e.push_back({r.tokenType(), {}, {}});
      if (--depth == 0) return e;
    } else if (r.isCharacters() || r.isComment()) {
      e.push_back({r.tokenType(), {}, r.text().toString()});
    }
    if (r.atEnd()) return e;
    r.readNext();
  }
}

QByteArray Copy::finished(const std::string& part) {
  if (r.hasError())
    throw Error(CannotRead,
                "The part " + part + " of the workbook is damaged: " + r.errorString().toStdString());
  return out_;
}

}  // namespace workbook::detail
