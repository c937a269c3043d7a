/*
 * Converts single values by their type, and lists item by item through the same two functions. The
 * round trip does not keep every type: Empty and Null come back as text, a Date as its text, and
 * Single and Currency as Double.
 */
#include "siblings/busvalue.h"

#include <QDBusArgument>
#include <QDBusVariant>
#include <QString>

#include "vb/convert.h"

namespace siblings {

QVariant toBus(const vb::Variant& value) {
  switch (value.type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null:
      return QString();
    case vb::VarType::Boolean:
      return value.asBool();
    case vb::VarType::Byte:
      // The explicit type matters: a small number left to ordinary promotion would become an int
      // and go out as i.
      return QVariant::fromValue<uchar>(value.asByte());
    case vb::VarType::Integer:
      return QVariant::fromValue<qint16>(value.asInteger());
    case vb::VarType::Long:
      return QVariant::fromValue<qint32>(value.asLong());
    case vb::VarType::Single:
    case vb::VarType::Double:
    case vb::VarType::Currency:
      return value.numeric();
    case vb::VarType::Date:
    case vb::VarType::String:
      return QString::fromStdString(vb::CStr(value));
  }
  return QString();
}

vb::Variant fromBus(const QVariant& value) {
  // A value can arrive wrapped in a bus variant, even several deep, and is unwrapped until a plain
  // one is left.
  if (value.metaType() == QMetaType::fromType<QDBusVariant>())
    return fromBus(value.value<QDBusVariant>().variant());
  switch (value.metaType().id()) {
    case QMetaType::QString:
      return vb::Variant(value.toString().toStdString());
    case QMetaType::Bool:
      return vb::Variant(value.toBool());
    case QMetaType::UChar:
      return vb::Variant(static_cast<std::uint8_t>(value.value<uchar>()));
    case QMetaType::Short:
      return vb::Variant(static_cast<std::int16_t>(value.value<short>()));
    case QMetaType::UShort:
    case QMetaType::Int:
      return vb::Variant(value.toInt());
    // The integers here can pass the signed 32-bit limit of 2147483647, so they become Double,
    // which is exact for whole numbers up to 2^53.
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
      return vb::Variant(value.toDouble());
    default:
      return vb::Variant::null();
  }
}

QVariantList toBusList(const vb::Collection& items) {
  QVariantList list;
  for (const vb::Variant& item : items) list.append(toBus(item));
  return list;
}

vb::Collection fromBusList(const QVariantList& items) {
  vb::Collection collection;
  for (const QVariant& item : items) collection.Add(fromBus(item));
  return collection;
}

}  // namespace siblings
