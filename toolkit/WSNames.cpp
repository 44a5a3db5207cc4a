// The property table: every property's name and how its value is held.
#include "WSNames.h"

#include "WScheck.h"

namespace wscore {

namespace {

// Maps each property id to its name and the kind of value it holds, one row per id, so that a
// lookup is a plain array index. The order of the rows is checked while compiling and the id on
// each lookup, so a misplaced row stops the build and an id out of range stops the program.
constexpr PropertyInfo kProperties[WSN_COUNT] = {
    {WSNname, "name", PropertyKind::text},
    {WSNx, "x", PropertyKind::number},
    {WSNy, "y", PropertyKind::number},
    {WSNwidth, "width", PropertyKind::number},
    {WSNheight, "height", PropertyKind::number},
    {WSNtitleString, "titleString", PropertyKind::text},
    {WSNlabelString, "labelString", PropertyKind::text},
    {WSNmenuItems, "menuItems", PropertyKind::text},
    {WSNcancelString, "cancelString", PropertyKind::text},
    {WSNforeColor, "foreColor", PropertyKind::colour},
    {WSNbackColor, "backColor", PropertyKind::colour},
    {WSNbackBlinkColor, "backBlinkColor", PropertyKind::colour},
    {WSNtitleBar, "titleBar", PropertyKind::number},
    {WSNvis, "vis", PropertyKind::number},
    {WSNdet, "det", PropertyKind::number},
    {WSNindicatorOn, "indicatorOn", PropertyKind::number},
    {WSNok, "ok", PropertyKind::number},
    {WSNno, "no", PropertyKind::number},
    {WSNdefaultPosition, "defaultPosition", PropertyKind::number},
    {WSNshadowType, "shadowType", PropertyKind::number},
    {WSNenableInput, "enableInput", PropertyKind::number},
    {WSNblinkType, "blinkType", PropertyKind::number},
    {WSNblinkFlag, "blinkFlag", PropertyKind::number},
    {WSNgradation, "gradation", PropertyKind::number},
    {WSNemboss, "emboss", PropertyKind::number},
    {WSNalignmentH, "alignmentH", PropertyKind::number},
    {WSNalignmentV, "alignmentV", PropertyKind::number},
};

// The table is indexed by id: keep it in the enum's order.
constexpr bool tableInOrder() {
  // A forgotten row fails here too: later rows move up one place and the unfilled last row is
  // zeroed, so its id reads 0 where 26 is expected.
  for (int i = 0; i < WSN_COUNT; ++i)
    if (kProperties[i].id != i) return false;
  return true;
}
static_assert(tableInOrder(), "property table out of order");

}  // namespace

const PropertyInfo& propertyInfo(WSPropertyId id) {
  // WSN_COUNT itself is refused as well, since it is one past the last row.
  WS_CHECK(id < WSN_COUNT, "unknown property %d", static_cast<int>(id));
  return kProperties[id];
}

}  // namespace wscore
