/*
 * Keeps the program's one identity record as a compile-time constant and returns a reference valid
 * for the whole run.
 */
#include "resources/program_identity.h"

namespace {

constexpr ProgramIdentity kGame{
    .name = "vededuda",
    .dataFolder = "vededuda",
    .helpFolder = "../share/vededuda",
    .sourceHelpFolder = VEDEDUDA_SOURCE_HELP,
    .title = "Vededuda",
    .appId = "org.vededuda.Vededuda",
    .settingPrefix = "VEDEDUDA",
};

}  // namespace

const ProgramIdentity& GameIdentity() { return kGame; }
