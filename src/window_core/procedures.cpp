/*
 * Builds the table that gives each ProcedureId the procedure the main form runs for it. Viewers
 * that need the program folder have it bound in by a wrapping lambda; the rest go in as they are.
 */
#include "procedures.h"

#include "exercise_procedures.h"
#include "viewers.h"

std::map<ProcedureId, MainForm::Procedure> pageProcedures(const QString& appPath)
{
    // Turns a viewer that takes the program folder into a MainForm::Procedure. appPath is captured
    // by value, so the map's procedures do not depend on the caller's string.
    auto inFolder = [appPath](void (*viewer)(MainForm&, const QString&)) {
        return [appPath, viewer](MainForm& form) { viewer(form, appPath); };
    };
    return {
        {ProcedureId::myframe0, myframe0},
        {ProcedureId::myframe1, myframe1},
        {ProcedureId::myframe14, myframe14},
        {ProcedureId::myframe15, myframe15},
        {ProcedureId::myframe16, myframe16},
        {ProcedureId::myframe17, myframe17},
        {ProcedureId::myframe18, myframe18},
        {ProcedureId::myframe19, myframe19},
        {ProcedureId::myframe110, inFolder(myframe110)},
        {ProcedureId::myframe111, inFolder(myframe111)},
        {ProcedureId::myframe112, inFolder(myframe112)},
        {ProcedureId::myframe113, inFolder(myframe113)},
        {ProcedureId::myframe114, inFolder(myframe114)},
    };
}
