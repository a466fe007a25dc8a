// "Lastschrift" / "Gutschrift": the form switches between credit transfer and direct debit.
#pragma once

// Shows the other mode with its default text key. Neither validates nor stores the form: the
// slot keeps its kind until the form is stored.
void toggle_kind();
