// The search dialog: what to look for in the stored blocks, and from which month on. The
// criteria are kept for the whole run, so the dialog opens with those of the previous search.
#pragma once

// Each criterion is a zero-terminated text; an empty one matches every payment.
struct SearchCriteria {
    char name_pattern[28];       // leading blanks removed
    char place_pattern[22];      // leading blanks removed
    char account_pattern[11];    // all blanks removed
    char bank_code_pattern[9];   // all blanks removed
    char amount_pattern[11];     // all blanks removed
    char purpose_pattern[28];    // leading blanks removed
    char since_date[5];          // MMJJ, all blanks removed
};

extern SearchCriteria search_criteria;

// Empties every criterion (at start-up).
void reset_search_criteria();

// 1 when the user confirmed (the criteria then hold the fields), 0 when cancelled (unchanged).
int search_dialog();

// Empty, or MMJJ with MM 01-12 and any JJ 00-99.
bool since_date_is_valid(const char* text);
