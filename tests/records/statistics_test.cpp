#include "tests/shell/program_fixture.h"
