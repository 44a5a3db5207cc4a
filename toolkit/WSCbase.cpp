// The widget model: property storage, input gating, procedures, the function
// registry and the list of live widgets.
#include "WSCbase.h"

#include <algorithm>
#include <utility>

#include "WScheck.h"
#include "WSbackend.h"

namespace {

// Construct-on-first-use: static objects of any file may register before this
// file's statics exist.
std::vector<std::pair<std::string, WSCfunction>>& registry() {
  static std::vector<std::pair<std::string, WSCfunction>> r;
  return r;
}

// Non-owning pointers in creation order: the constructor appends and the destructor removes. The
// tree test relies on that order.
std::vector<WSCbase*>& liveWidgets() {
  static std::vector<WSCbase*> w;
  return w;
}

}  // namespace

// --- procedures and the registry ---

WSCprocedure::WSCprocedure(const char* name, long trigger) : name_(name ? name : ""), trigger_(trigger) {}

// The function must already be registered under exactly this name, so the name a procedure reports
// and the function it runs cannot disagree.
void WSCprocedure::setFunction(WSCfunction fn, const char* fnName) {
  WS_CHECK(fn && fnName, "procedure %s: null function", name_.c_str());
  WS_CHECK(wscore::lookupFunction(fnName) == fn, "procedure %s: function \"%s\" is not registered under that name",
           name_.c_str(), fnName);
  fn_ = fn;
  fnName_ = fnName;
}

WSCfunctionRegister::WSCfunctionRegister(const char* name, WSCfunction fn) {
  WS_CHECK(name && *name && fn, "function register: empty name or null function");
  // lookupFunction() returns the first match, so a second entry with the same name could not be
  // reached.
  WS_CHECK(!wscore::lookupFunction(name), "function \"%s\" registered twice", name);
  registry().emplace_back(name, fn);
}

namespace wscore {

// A linear search by exact, case-sensitive text; null and unknown names both give null.
WSCfunction lookupFunction(const char* name) {
  if (!name) return nullptr;
  for (const auto& e : registry())
    if (e.first == name) return e.second;
  return nullptr;
}

// Returns copies, so a caller can keep the list as a snapshot that later registrations do not
// alter.
std::vector<std::string> functionNames() {
  std::vector<std::string> names;
  for (const auto& e : registry()) names.push_back(e.first);
  return names;
}

const char* className(WidgetClass c) {
  switch (c) {
    case WidgetClass::mainWindow: return "WSCmainWindow";
    case WidgetClass::menuArea: return "WSCmenuArea";
    case WidgetClass::pulldownMenu: return "WSCpulldownMenu";
    case WidgetClass::dialog: return "WSCdialog";
    case WidgetClass::textField: return "WSCtextField";
    case WidgetClass::vbtn: return "WSCvbtn";
    case WidgetClass::vlabel: return "WSCvlabel";
  }
  return "?";
}

// This is the live list itself, not a copy: creating or destroying a widget while iterating over
// it invalidates the iterators.
const std::vector<WSCbase*>& widgets() { return liveWidgets(); }

}  // namespace wscore

// --- widgets ---

WSCbase::WSCbase(WSCbase* parent, const char* instanceName, wscore::WidgetClass cls)
    : parent_(parent), instanceName_(instanceName ? instanceName : ""), class_(cls) {
  // Writes the number but leaves the set flag alone, so a defaulted property still counts as
  // unset.
  auto def = [this](WSPropertyId id, long v) { values_[id].number = v; };
  // The defaults behind every property nobody sets.
  def(WSNdet, 1);
  def(WSNok, 1);
  def(WSNno, 1);
  def(WSNenableInput, 1);
  def(WSNemboss, 1);
  def(WSNtitleBar, 3);
  def(WSNalignmentH, 2);
  def(WSNalignmentV, 3);
  def(WSNwidth, 80);
  def(WSNheight, 30);
  using C = wscore::WidgetClass;
  // Runs after the general defaults and overrides them per class: a pulldown menu ends with height
  // 23 instead of 30 but keeps width 80.
  switch (cls) {
    case C::mainWindow: def(WSNwidth, 240); def(WSNheight, 240); break;
    case C::menuArea: def(WSNheight, 25); break;
    case C::pulldownMenu: def(WSNy, 1); def(WSNheight, 23); break;
    case C::dialog: def(WSNwidth, 320); def(WSNheight, 240); break;
    case C::textField: def(WSNwidth, 200); def(WSNheight, 100); break;
    case C::vbtn:
    case C::vlabel: break;
  }
  if (parent_) parent_->children_.push_back(this);
  liveWidgets().push_back(this);
}

// By now the derived part of the object is gone, so the backend may treat it only as a plain
// WSCbase. It is told first, while the parent and child links are still in place, and only if
// initialize() announced the widget. Children are not deleted; they lose their parent and live on.
WSCbase::~WSCbase() {
  if (initialized_) wsbackend::destroyed(this);
  for (WSCbase* c : children_) c->parent_ = nullptr;
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  auto& live = liveWidgets();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void WSCbase::initialize() {
  WS_CHECK(!initialized_, "%s initialised twice", instanceName_.c_str());
  // Set before the backend call, so that a property stored from within created() passes the check
  // in store().
  initialized_ = true;
  wsbackend::created(this);
}

// Every setter ends here. Returns 1 if something changed and 0 if not. The first store counts as a
// change even when it equals the default: setting WSNdet to 1 on a new widget returns 1 and
// notifies, and repeating it returns 0.
long WSCbase::store(WSPropertyId id, const WSCvariant& v) {
  WS_CHECK(id < WSN_COUNT, "unknown property %d", static_cast<int>(id));
  WS_CHECK(initialized_, "%s: property %s set before initialize", instanceName_.c_str(),
           wscore::propertyInfo(id).name);
  Value& slot = values_[id];
  bool changed = !slot.set;
  switch (wscore::propertyInfo(id).kind) {
    case wscore::PropertyKind::text: {
      std::string t = v.getString();
      if (t != slot.text) {
        changed = true;
        slot.text = std::move(t);
      }
      break;
    }
    case wscore::PropertyKind::colour: {
      std::string t = v.getString();
      if (t != slot.text) {
        changed = true;
        // Parsed before the move below, which gives up the contents of t.
        slot.colour = wscore::parseColour(t.c_str());
        slot.text = std::move(t);
      }
      break;
    }
    case wscore::PropertyKind::number: {
      long n = v.getLong();
      if (n != slot.number) {
        changed = true;
        slot.number = n;
      }
      break;
    }
  }
  if (!changed) return 0;
  slot.set = true;
  // The subclass hook comes before the backend, so derived state such as a menu's parsed items is
  // current when the backend hears of the change.
  propertyChanged(id);
  wsbackend::changed(this, id);
  return 1;
}

long WSCbase::setPropertyV(WSPropertyId id, const char* value) { return store(id, WSCvariant(value)); }
long WSCbase::setPropertyV(WSPropertyId id, short value) { return store(id, WSCvariant(long(value))); }
long WSCbase::setPropertyV(WSPropertyId id, unsigned short value) { return store(id, WSCvariant(long(value))); }
long WSCbase::setPropertyV(WSPropertyId id, unsigned char value) { return store(id, WSCvariant(value)); }
long WSCbase::setPropertyV(WSPropertyId id, char value) { return store(id, WSCvariant(long(value))); }
long WSCbase::setProperty(WSPropertyId id, const WSCvariant& value) { return store(id, value); }

// A colour comes back as the text it was set with. An unset property gives its default, and no
// initialize() is needed for reading.
WSCvariant WSCbase::getProperty(WSPropertyId id) const {
  WS_CHECK(id < WSN_COUNT, "unknown property %d", static_cast<int>(id));
  const Value& slot = values_[id];
  if (wscore::propertyInfo(id).kind == wscore::PropertyKind::number) return WSCvariant(slot.number);
  return WSCvariant(slot.text);
}

void WSCbase::update() {
  if (initialized_) wsbackend::update(this);
}

// Any non-zero value counts as 1, so going from 1 to 5 is no change. Before initialize() the value
// is stored without telling the backend.
void WSCbase::setSensitive(long on) {
  long v = on ? 1 : 0;
  if (v == sensitive_) return;
  sensitive_ = v;
  if (initialized_) wsbackend::sensitivityChanged(this);
}

void WSCbase::addProcedure(std::unique_ptr<WSCprocedure> proc) {
  WS_CHECK(proc && proc->getFunction(), "%s: procedure without a function", instanceName_.c_str());
  procs_.push_back(std::move(proc));
}

// One hidden ancestor hides the whole subtree; a widget without a parent depends on its own flag
// alone.
bool WSCbase::isShown() const {
  for (const WSCbase* w = this; w; w = w->parent_)
    if (w->values_[WSNvis].number == 0) return false;
  return true;
}

// Visibility is inherited from the ancestors, but sensitivity and WSNdet are the widget's own.
// WSNdet must be exactly 1, not merely non-zero.
bool WSCbase::acceptsInput() const {
  return initialized_ && isShown() && sensitive_ && values_[WSNdet].number == 1;
}

// True means the input was accepted, even if no procedure is bound to the event.
bool WSCbase::userActivate() {
  if (!acceptsInput()) return false;
  runProcedures(WSEV_ACTIVATE);
  return true;
}

void WSCbase::runProcedures(long trigger) {
  // A procedure may add procedures; run those bound when the event came.
  const std::size_t n = procs_.size();
  // Indexes instead of iterators, because a procedure added during the loop can reallocate the
  // vector.
  for (std::size_t i = 0; i < n; ++i)
    if (procs_[i]->getTrigger() == trigger) procs_[i]->getFunction()(this);
}

// --- menus ---

std::vector<WSCpulldownMenu::Item> wscore::parseMenuItems(const std::string& items) {
  std::vector<WSCpulldownMenu::Item> out;
  std::size_t pos = 0;
  // With <=, empty text still gets one pass, whose single empty field is dropped. After the last
  // item pos is size + 1, which ends the loop.
  while (pos <= items.size()) {
    std::size_t comma = items.find(',', pos);
    if (comma == std::string::npos) comma = items.size();
    std::string item = items.substr(pos, comma - pos);
    pos = comma + 1;
    // label:name::value
    std::vector<std::string> f;
    std::size_t p = 0;
    // Empty fields are kept: "Expert:ep3_name::3" splits into "Expert", "ep3_name", "" and "3",
    // the four fields required below.
    while (true) {
      std::size_t colon = item.find(':', p);
      f.push_back(item.substr(p, colon == std::string::npos ? std::string::npos : colon - p));
      if (colon == std::string::npos) break;
      p = colon + 1;
    }
    long value;
    // Malformed items are dropped without a message, so the indexes used by userChoose() count the
    // kept items only.
    if (f.size() != 4 || f[0].empty() || !wscore::parseWholeNumber(f[3], &value)) continue;
    out.push_back({f[0], f[1], value});
  }
  return out;
}

void WSCpulldownMenu::propertyChanged(WSPropertyId id) {
  if (id == WSNmenuItems) items_ = wscore::parseMenuItems(text(WSNmenuItems));
}

bool WSCpulldownMenu::userChoose(std::size_t index) {
  if (index >= items_.size() || !acceptsInput()) return false;
  // Stored before the procedures run, so they can read the new choice: index 2 of
  // "Beginner:ep1_name::1,Normal:ep2_name::2,Expert:ep3_name::3" gives 3.
  value_ = items_[index].value;
  runProcedures(WSEV_ACTIVATE);
  return true;
}

// --- dialogs and text fields ---

long WSCdialog::popup() {
  setVisible(1);
  wsbackend::popup(this);
  return 1;
}

bool WSCdialog::userResize(long w, long h) {
  if (!acceptsInput()) return false;
  // Both sizes are stored first, so a resize procedure sees the new pair. It runs once per call,
  // even when neither size changed.
  store(WSNwidth, WSCvariant(w));
  store(WSNheight, WSCvariant(h));
  runProcedures(WSEV_RESIZE);
  return true;
}

// Needs only visibility, not acceptsInput(), so an insensitive dialog can still be closed. No
// procedures run.
bool WSCdialog::userClose() {
  if (!isShown()) return false;
  setVisible(0);
  return true;
}

void WSCtextField::setTopLine(long line) {
  // Negative lines become 0. An initialised field notifies the backend on each call, even for the
  // same line.
  topLine_ = line < 0 ? 0 : line;
  if (isInitialized()) wsbackend::topLineChanged(this);
}
