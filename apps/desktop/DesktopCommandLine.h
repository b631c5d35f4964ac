#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "apps/common/CCommandLine.h"

class CControlHostApp;
class CQtPresenter;

// The desktop program's options, in one table; main() reads what they ask for.
CCommandLine DesktopCommandLine();
// What "brindlecove --help" prints.
std::string DesktopHelpText();
// The usage problem of options that do not go together, or of the wrong number of files for
// them; empty when there is none.
std::string DesktopUsageProblem(const CCommandLine::Parsed& parsed);

// Opens each file in a new child frame as File > Open does with the file chosen in its dialog.
// A file that does not exist, or a folder, is not opened, as the dialog would not give it; a
// line on err says so. False when a file was passed over.
bool OpenFilesFromCommandLine(CControlHostApp& app, const std::vector<std::string>& files,
                              std::ostream& err);

// For the tests of an installed program: prints whether the main frame's icon, the toolbar's
// pictures and the home page were found, and the title of each open child frame; 0 when every
// picture and the page were found, else 1.
int ReportStart(const CQtPresenter& presenter, const CControlHostApp& app, std::ostream& out);
