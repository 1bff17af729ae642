/*
 * Builds every path the desktop program uses from one application folder. data and temp are
 * subfolders of it, and each named file sits in the folder, in data or in temp, as its accessor
 * shows.
 */
#pragma once
// The application folder and the fixed names the desktop program uses inside it.

#include <filesystem>

namespace scribwell {

struct AppPaths {
    std::filesystem::path app;   // AppFolder
    std::filesystem::path data;  // AppFolder/data
    std::filesystem::path temp;  // AppFolder/temp

    // For example, ForFolder of "app" gives data "app/data" and temp "app/temp"; only paths are
    // built, and no folder is created.
    static AppPaths ForFolder(const std::filesystem::path& appFolder) {
        return {appFolder, appFolder / "data", appFolder / "temp"};
    }
    std::filesystem::path SettingsFile() const { return app / "scribwell.ini"; }
    std::filesystem::path CountryFile() const { return app / "Countryfile.txt"; }
    std::filesystem::path TransferHtml() const { return temp / "temp.html"; }
    std::filesystem::path TransferText() const { return temp / "temp.txt"; }
    std::filesystem::path TemplateCopy() const { return data / "articletemplates.ABS"; }
    std::filesystem::path Dictionaries() const { return app / "Dictionaries"; }
    std::filesystem::path SpellOptionsFile() const { return app / "Spell.cfg"; }
};

}  // namespace scribwell
