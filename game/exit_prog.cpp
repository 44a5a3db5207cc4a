// exit_prog: the Exit button. Leaves at once with status 1; there is nothing
// to save.
#include <cstdlib>

#include "game/game.h"
#include "toolkit/ws.h"

namespace quintap {

void exit_prog(WSCbase*) { std::exit(1); }

static WSCfunctionRegister op WS_REGISTER("exit_prog", exit_prog);

}  // namespace quintap
