// Language-text lookup through common.ini and lang\langNNN.ini.
#include "services/language_text.h"

#include "services/app_folder.h"
#include "services/composer_globals.h"
#include "services/ini_file.h"

// Looks up text shown to the user. GetLanguageText reads a key from common.ini [stringtip] and
// hands the value to TranslateText. TranslateText only changes text that starts with 'x', and only
// while a main dialog exists. It reads the current language number from common.ini, records it in
// the dialog's look, and looks the text up in lang\langNNN.ini, falling back to lang001.ini when
// that file is missing. A missing key yields "NULL".
CString GetLanguageText(const char* key)
{
    CIniFile common(GetAppFolder() + "common.ini");
    common.SetSection("stringtip");
    return TranslateText(common.GetString(key, "NULL"));
}

CString TranslateText(const CString& text)
{
    if (!GetMainDialog() || text.IsEmpty() || text[0] != 'x')
        return text;

    CString folder = GetAppFolder();
    CIniFile common(folder + "common.ini");
    common.SetSection("common");
    int language = common.GetInt("curlang", 0);
    GetMainDialogLook().nLanguage = language;

    CString path;
    path.Format("%slang\\lang%03d.ini", folder.GetString(), language);
    CIniFile current(path);
    current.SetSection("lanstring");
    CString result = current.GetString(text, "NULL");
    if (current.IsMissing()) {
        CIniFile fallback(folder + "lang\\lang001.ini");
        fallback.SetSection("lanstring");
        result = fallback.GetString(text, "NULL");
    }
    return result;
}
