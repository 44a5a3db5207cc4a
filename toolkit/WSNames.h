// Property names and procedure triggers of the toolkit.
#pragma once

// Every widget property. The order is that of the property table in WSNames.cpp.
enum WSPropertyId : unsigned char {
  WSNname,
  WSNx,
  WSNy,
  WSNwidth,
  WSNheight,
  WSNtitleString,
  WSNlabelString,
  WSNmenuItems,
  WSNcancelString,
  WSNforeColor,
  WSNbackColor,
  WSNbackBlinkColor,
  WSNtitleBar,
  WSNvis,
  WSNdet,
  WSNindicatorOn,
  WSNok,
  WSNno,
  WSNdefaultPosition,
  WSNshadowType,
  WSNenableInput,
  WSNblinkType,
  WSNblinkFlag,
  WSNgradation,
  WSNemboss,
  WSNalignmentH,
  WSNalignmentV,
  WSN_COUNT
};

namespace wscore {

// How a property's value is held in the model.
enum class PropertyKind { text, colour, number };

struct PropertyInfo {
  WSPropertyId id;
  const char* name;  // for messages and tests
  PropertyKind kind;
};

const PropertyInfo& propertyInfo(WSPropertyId id);

}  // namespace wscore

// Procedure triggers.
enum : long {
  WSEV_INITIALIZE = 0,  // the window has been initialised
  WSEV_ACTIVATE = 2,    // a button was pressed or a menu item chosen
  WSEV_RESIZE = 10,     // a dialog was resized
};
