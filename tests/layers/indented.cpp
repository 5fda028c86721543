// A file of a lower layer reaching up, the include indented.
namespace ruko {}
  #include "engine/engine.h"
