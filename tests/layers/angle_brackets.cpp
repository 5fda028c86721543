// A file of a lower layer reaching up, in the angle-bracket form.
#include <engine/engine.h>
