#include "frontends/headless/session.h"
