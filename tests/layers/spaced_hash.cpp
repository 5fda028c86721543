// A file of a lower layer reaching up, with a space after the hash.
# include "engine/engine.h"
