// The property table: every property's name and how its value is held.
#include "WSNames.h"

#include <cassert>

namespace {

constexpr WSPropertyInfo kProperties[WSN_COUNT] = {
    {WSNname, "name", WSPropertyKind::text},
    {WSNx, "x", WSPropertyKind::number},
    {WSNy, "y", WSPropertyKind::number},
    {WSNwidth, "width", WSPropertyKind::number},
    {WSNheight, "height", WSPropertyKind::number},
    {WSNtitleString, "titleString", WSPropertyKind::text},
    {WSNlabelString, "labelString", WSPropertyKind::text},
    {WSNmenuItems, "menuItems", WSPropertyKind::text},
    {WSNcancelString, "cancelString", WSPropertyKind::text},
    {WSNforeColor, "foreColor", WSPropertyKind::colour},
    {WSNbackColor, "backColor", WSPropertyKind::colour},
    {WSNbackBlinkColor, "backBlinkColor", WSPropertyKind::colour},
    {WSNtitleBar, "titleBar", WSPropertyKind::number},
    {WSNvis, "vis", WSPropertyKind::number},
    {WSNdet, "det", WSPropertyKind::number},
    {WSNindicatorOn, "indicatorOn", WSPropertyKind::number},
    {WSNok, "ok", WSPropertyKind::number},
    {WSNno, "no", WSPropertyKind::number},
    {WSNdefaultPosition, "defaultPosition", WSPropertyKind::number},
    {WSNshadowType, "shadowType", WSPropertyKind::number},
    {WSNenableInput, "enableInput", WSPropertyKind::number},
    {WSNblinkType, "blinkType", WSPropertyKind::number},
    {WSNblinkFlag, "blinkFlag", WSPropertyKind::number},
    {WSNgradation, "gradation", WSPropertyKind::number},
    {WSNemboss, "emboss", WSPropertyKind::number},
    {WSNalignmentH, "alignmentH", WSPropertyKind::number},
    {WSNalignmentV, "alignmentV", WSPropertyKind::number},
};

// The table is indexed by id: keep it in the enum's order.
constexpr bool tableInOrder() {
  for (int i = 0; i < WSN_COUNT; ++i)
    if (kProperties[i].id != i) return false;
  return true;
}
static_assert(tableInOrder(), "property table out of order");

}  // namespace

const WSPropertyInfo& WSGFpropertyInfo(WSPropertyId id) {
  assert(id < WSN_COUNT);
  return kProperties[id];
}
