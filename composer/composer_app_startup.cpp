// The composer's start-up helpers: the song named on the command line, the single-instance check and the legacy
// language chooser.
#include "composer/composer_app.h"

#include <filesystem>
#include <memory>

#include "composer/legacy_language.h"
#include "kernel/path_map.h"
#include "services/app_folder.h"
#include "services/ini_file.h"
#include "services/numbered_text.h"
#include "skinui/skin_dialog.h"

CString StartupSongPath(const CString& firstArgument)
{
    if (firstArgument.IsEmpty() || !g_bStandAlone)
        return CString();
    // The shell hands the path over relative to the working folder; the song keeps it whole.
    const std::filesystem::path full = std::filesystem::absolute(MapPath(firstArgument.GetString()));
    return CString(ToWindowsPath(full.lexically_normal().string()).c_str());
}

bool IsAlreadyRunning() { return IsProgramRunning(g_strProductTitle); }

void LookupLegacyLanguageFile()
{
    CIniFile ini(GetAppFolder() + "kestrin.ini");
    ini.SetSection("main");
    std::vector<CString> names;
    const int found = FindLegacyLanguage(ini.GetString("language", ""), &names);
    if (names.empty())
        return;
    g_strLegacyLanguage = names[found < 0 ? 0 : (size_t)found];
}
