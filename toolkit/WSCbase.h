// The widget model: every widget is a WSCbase holding its properties and bound
// procedures. Backends mirror the model; user input enters through the model.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "WSCvariant.h"
#include "WSNames.h"
#include "colour.h"

class WSCbase;
using WSCfunction = void (*)(WSCbase*);

// The toolkit's own helpers, for its backends and tests; the game calls none.
namespace wscore {

enum class WidgetClass { mainWindow, menuArea, pulldownMenu, dialog, textField, vbtn, vlabel };
const char* className(WidgetClass c);

// The function registered under name, or null.
WSCfunction lookupFunction(const char* name);
// The names registered so far, in order of registration.
std::vector<std::string> functionNames();

}  // namespace wscore

// A procedure bound to a widget: a name, a trigger and a function.
class WSCprocedure {
public:
  WSCprocedure(const char* name, long trigger);
  // The function must be registered under fnName (WSCfunctionRegister); a
  // mismatch stops the program.
  void setFunction(WSCfunction fn, const char* fnName);

  const std::string& getName() const { return name_; }
  long getTrigger() const { return trigger_; }
  WSCfunction getFunction() const { return fn_; }
  const std::string& getFunctionName() const { return fnName_; }

private:
  std::string name_;
  long trigger_;
  WSCfunction fn_ = nullptr;
  std::string fnName_;
};

// Registers a procedure by name; one static object per procedure module,
// declared WS_REGISTER so that it runs before every static object of default
// priority (the start-up settings among them), whatever order the linker or
// link-time optimisation puts the files in.
#define WS_REGISTER __attribute__((init_priority(1000)))
class WSCfunctionRegister {
public:
  WSCfunctionRegister(const char* name, WSCfunction fn);
};

class WSCbase {
public:
  WSCbase(WSCbase* parent, const char* instanceName, wscore::WidgetClass cls);
  WSCbase(const WSCbase&) = delete;
  WSCbase& operator=(const WSCbase&) = delete;
  virtual ~WSCbase();

  // Called once, before any property is set; tells the backend the widget exists.
  void initialize();

  // Typed setters. Each stores into the model and tells the backend only if the
  // value changed. They return 1 when the value changed, else 0.
  long setPropertyV(WSPropertyId id, const char* value);
  long setPropertyV(WSPropertyId id, short value);
  long setPropertyV(WSPropertyId id, unsigned short value);
  long setPropertyV(WSPropertyId id, unsigned char value);
  long setPropertyV(WSPropertyId id, char value);
  long setProperty(WSPropertyId id, const WSCvariant& value);
  WSCvariant getProperty(WSPropertyId id) const;

  // Shows pending changes of this widget at once.
  void update();
  void setSensitive(long on);
  long getSensitive() const { return sensitive_; }
  void setVisible(long on) { setPropertyV(WSNvis, static_cast<unsigned char>(on ? 1 : 0)); }
  // The widget owns its procedures.
  void addProcedure(std::unique_ptr<WSCprocedure> proc);

  // Model reads, for backends and tests.
  wscore::WidgetClass getClass() const { return class_; }
  WSCbase* getParent() const { return parent_; }
  const std::vector<WSCbase*>& getChildren() const { return children_; }
  const std::string& getInstanceName() const { return instanceName_; }
  bool isInitialized() const { return initialized_; }
  const std::string& text(WSPropertyId id) const { return values_[id].text; }
  long number(WSPropertyId id) const { return values_[id].number; }
  const wscore::Colour& colour(WSPropertyId id) const { return values_[id].colour; }
  // False where the property still has the toolkit's default.
  bool isSet(WSPropertyId id) const { return values_[id].set; }
  const std::vector<std::unique_ptr<WSCprocedure>>& getProcedures() const { return procs_; }
  // vis on this widget and every ancestor.
  bool isShown() const;
  // What the input gate asks: shown, sensitive and det 1.
  bool acceptsInput() const;

  // User input: a press (buttons, cells). Runs the trigger-2 procedures only if
  // the widget accepts input; returns whether they ran.
  bool userActivate();
  // Runs the procedures bound with this trigger, ungated.
  void runProcedures(long trigger);

  // Backend's own data for this widget.
  void* peer = nullptr;

protected:
  struct Value {
    std::string text;
    long number = 0;
    wscore::Colour colour;
    bool set = false;
  };
  long store(WSPropertyId id, const WSCvariant& v);
  // Hook for classes that derive data from a property (menu items).
  virtual void propertyChanged(WSPropertyId) {}

private:
  WSCbase* parent_;
  std::string instanceName_;
  wscore::WidgetClass class_;
  std::vector<WSCbase*> children_;
  std::array<Value, WSN_COUNT> values_;
  std::vector<std::unique_ptr<WSCprocedure>> procs_;
  bool initialized_ = false;
  long sensitive_ = 1;
};

class WSCmainWindow : public WSCbase {
public:
  WSCmainWindow(WSCbase* parent, const char* name) : WSCbase(parent, name, wscore::WidgetClass::mainWindow) {}
};

class WSCmenuArea : public WSCbase {
public:
  WSCmenuArea(WSCbase* parent, const char* name) : WSCbase(parent, name, wscore::WidgetClass::menuArea) {}
};

class WSCpulldownMenu : public WSCbase {
public:
  struct Item {
    std::string label;
    std::string name;
    long value;
  };
  WSCpulldownMenu(WSCbase* parent, const char* name) : WSCbase(parent, name, wscore::WidgetClass::pulldownMenu) {}
  // The value of the item last chosen; 0 before any choice.
  long getValue() const { return value_; }
  // Items parsed from WSNmenuItems; malformed items are left out.
  const std::vector<Item>& getItems() const { return items_; }
  // User input: the item at index was chosen. Gated like a press.
  bool userChoose(std::size_t index);

protected:
  void propertyChanged(WSPropertyId id) override;

private:
  std::vector<Item> items_;
  long value_ = 0;
};

class WSCdialog : public WSCbase {
public:
  WSCdialog(WSCbase* parent, const char* name) : WSCbase(parent, name, wscore::WidgetClass::dialog) {}
  // Shows the dialog and raises it; does not wait for it to close.
  long popup();
  // User input: the window was resized to w x h (logical pixels).
  bool userResize(long w, long h);
  // User input: the cancel button or the window's close box.
  bool userClose();
};

class WSCtextField : public WSCbase {
public:
  WSCtextField(WSCbase* parent, const char* name) : WSCbase(parent, name, wscore::WidgetClass::textField) {}
  void setTopLine(long line);
  long getTopLine() const { return topLine_; }
  // The backend reports scrolling done by the user.
  void userScrolled(long line) { topLine_ = line; }

private:
  long topLine_ = 0;
};

class WSCvbtn : public WSCbase {
public:
  WSCvbtn(WSCbase* parent, const char* name) : WSCbase(parent, name, wscore::WidgetClass::vbtn) {}
};

class WSCvlabel : public WSCbase {
public:
  WSCvlabel(WSCbase* parent, const char* name) : WSCbase(parent, name, wscore::WidgetClass::vlabel) {}
};

namespace wscore {

// "label:name::value,..." with defensive parsing: an item whose value is
// missing or not a whole number is skipped.
std::vector<WSCpulldownMenu::Item> parseMenuItems(const std::string& items);
// Every widget alive, in creation order.
const std::vector<WSCbase*>& widgets();

}  // namespace wscore
