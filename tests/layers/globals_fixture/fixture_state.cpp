// The fixture's state file: its globals are never named.
int fixture_value = 0;

void reset_module_part();

void reset_fixture_state() {
    fixture_value = 0;
    reset_module_part();
}
