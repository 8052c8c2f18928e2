/*
 * Orders two QVariant values for the shared sort and extreme helpers: two numeric types compare as
 * doubles, two strings by QString ordering, and any other pair by QVariant::compare.
 */
#include "util/ErrorNumbers.h"
#include "util/clsOftenUseFunction.h"

namespace {

bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

} // namespace

bool clsOftenUseFunction::isGreater(const QVariant& a, const QVariant& b) {
    // Bool counts as a number, so true compares as 1.0 and false as 0.0. Mixed types such as int 3
    // and double 2.5 compare as 3.0 > 2.5.
    if (isNumber(a) && isNumber(b)) return a.toDouble() > b.toDouble();
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return a.toString() > b.toString();
    // A pair that QVariant::compare cannot order gives false, so neither value counts as greater.
    return QVariant::compare(a, b) == QPartialOrdering::Greater;
}

void clsOftenUseFunction::raiseSubscriptOutOfRange() {
    throw QuoralisError(errornumber::SubscriptOutOfRange, QStringLiteral("clsOftenUseFunction"),
                        QStringLiteral("Subscript out of range"));
}
