// Values between the runtime's Variants and the session bus: String as s, Boolean as b,
// Integer as n (int16), Byte as y, Long as i, Single/Double/Currency as d, Date as its text;
// a collection as an array of variants (av). What the bus hands over that no Variant can hold
// (structures, arrays, dictionaries) arrives as Null, which no conversion accepts.
#pragma once

#include <QVariant>
#include <QVariantList>

#include "vb/collection.h"
#include "vb/variant.h"

namespace siblings {

QVariant toBus(const vb::Variant& value);
vb::Variant fromBus(const QVariant& value);

QVariantList toBusList(const vb::Collection& items);
vb::Collection fromBusList(const QVariantList& items);

}  // namespace siblings
