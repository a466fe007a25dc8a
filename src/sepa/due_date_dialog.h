// The question of "Vorabankündigung": the collection date the letters announce, the proposed one
// filled in, typed as TT.MM.JJJJ. A date that cannot be announced today is refused with why, and
// the dialog stays open.
#pragma once

#include "platform/host.h"
#include "settings/sepa_settings.h"

// due: the proposed date in, the chosen one out. debits: how many letters go out. 1 when a date
// was chosen, 0 when cancelled.
int ask_due_date(const SepaSettings& settings, const platform::Date& today, int debits, platform::Date& due);
