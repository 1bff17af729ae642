/*
 * Builds the theme report from the checked rows of the result grids as one text line, clipboard
 * text or an HTML page, and writes the file forms into an output folder. CreateReport chooses the
 * form. File kinds go through WriteReport, which first tries a name made from the root phrase and
 * then a fixed fallback name; the clipboard kind only returns text. Both builders walk the grids
 * in kSectionOrder, skipping sections the options exclude and rows that are not checked, and add
 * each row's count when counts are wanted.
 */
#include "research/spider_report.h"

#include "base/codepage.h"
#include "base/html_escape.h"
#include "base/stringlib.h"
#include "base/text_file.h"

namespace scribwell {
namespace {

// Report sections in their order: 4-, 3- and 2-word phrases, then theme words.
constexpr std::array<std::size_t, 4> kSectionOrder = {3, 2, 1, 0};
// Indexed by grid number (0 theme words through 3 four-word phrases), not by position in
// kSectionOrder.
constexpr std::array<std::string_view, 4> kSectionHeadings = {"<h3>Theme Words</h3>", "<h3>2-Word Phrases</h3>",
                                                              "<h3>3-Word Phrases</h3>", "<h3>4-Word Phrases</h3>"};

// Characters that cannot stand in a file name on the systems the reports are read on.
bool UsableFileName(std::string_view name) {
    // Rejects empty names, the names "." and "..", control characters below 32, and the nine
    // characters backslash, slash, colon, asterisk, question mark, double quote, less-than,
    // greater-than and bar.
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 32 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) {
            return false;
        }
    }
    return true;
}

ReportOutcome WriteReport(const std::filesystem::path& folder, std::string_view rootPhrase, std::string_view suffix,
                          std::string_view fallbackName, std::string_view bytes) {
    // The base name is checked before the suffix is added, and is converted from code page 1252 to
    // UTF-8 for the path.
    const std::string base = ReportBaseName(rootPhrase);
    ReportOutcome outcome;
    if (UsableFileName(base)) {
        outcome.file = folder / std::filesystem::u8path(Cp1252ToUtf8(base + std::string(suffix)));
        outcome.ok = WriteTextFile(outcome.file, bytes).ok();
    }
    // Reached when the name was unusable or the first write failed; the fallback goes into the
    // same folder, and the error message names the file tried last.
    if (!outcome.ok) {
        outcome.file = folder / fallbackName;
        outcome.ok = WriteTextFile(outcome.file, bytes).ok();
    }
    outcome.message = outcome.ok ? std::string(kReportCreatedMessage) : "Cannot write file " + outcome.file.string();
    return outcome;
}

}  // namespace

std::string BuildTextReport(const SpiderResults& results, const ReportOptions& options) {
    // In newline mode a lone CR, not CR LF, ends each row.
    const std::string separator = options.separator == ReportSeparator::kNewLine ? "\r" : ", ";
    std::string text;
    for (const std::size_t g : kSectionOrder) {
        if (!options.sections.Includes(g)) {
            continue;
        }
        for (const auto& row : results.grids[g].rows) {
            if (!row.checked) {
                continue;
            }
            // The phrase is trimmed but the count is added as stored: phrase " cat" with count "7"
            // gives "cat, 7, " in comma mode.
            text += Trim(row.phrase);
            if (options.includeCounts) {
                text += ", " + row.count;
            }
            text += separator;
        }
    }
    // Only one trailing ", " is removed, so "cat, 7, " becomes "cat, 7"; in newline mode the final
    // CR stays.
    return StripTrailing(text, ", ", 1);
}

std::string ClipboardReportText(std::string_view textReport) {
    std::string text;
    const auto lines = SplitLines(textReport);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            text += "\r\n";
        }
        // Every double space is deleted outright rather than shrunk to one, so "a,  b" becomes
        // "a,b".
        text += ReplaceAll(lines[i], "  ", "");
    }
    // A report ending in CR or LF also ends in CR LF here.
    if (!lines.empty() && (textReport.back() == '\r' || textReport.back() == '\n')) {
        text += "\r\n";
    }
    return text;
}

std::vector<std::string> BuildHtmlReport(const SpiderResults& results, const ReportOptions& options,
                                         std::string_view rootPhrase) {
    // The root phrase is escaped for both the title and the heading.
    const std::string root = EscapeHtml(rootPhrase);
    std::vector<std::string> lines = {
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"",
        "\"http://www.w3.org/TR/html4/loose.dtd\">",
        "<html>",
        "<head>",
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">",
        "<title>Theme Report for " + root + "</title>",
        "</head>",
        "<body>",
        "<h1>Theme Report for " + root + "</h1>",
    };
    // In newline mode rows end in "<br>"; the last separator is stripped only when it is ", ".
    const std::string separator = options.separator == ReportSeparator::kNewLine ? "<br>" : ", ";
    for (const std::size_t g : kSectionOrder) {
        if (!options.sections.Includes(g)) {
            continue;
        }
        std::string section;
        for (const auto& row : results.grids[g].rows) {
            if (!row.checked) {
                continue;
            }
            section += EscapeHtml(row.phrase);
            if (options.includeCounts) {
                section += ", " + EscapeHtml(row.count);
            }
            section += separator;
        }
        // A section whose checked rows give only blank text gets no heading. Each shown section
        // adds a heading line, a rows line and a break line.
        if (!Trim(section).empty()) {
            lines.emplace_back(kSectionHeadings[g]);
            lines.push_back(StripTrailing(section, ", ", 1));
            lines.emplace_back("<br><br>");
        }
    }
    lines.emplace_back("</body>");
    lines.emplace_back("</html>");
    return lines;
}

std::string ReportBaseName(std::string_view rootPhrase) {
    // Only double quotes and tabs are removed; other characters a file name cannot hold make
    // UsableFileName fail, which sends the report to the fallback name.
    return ReplaceAll(ReplaceAll(rootPhrase, "\"", ""), "\t", "");
}

ReportOutcome CreateReport(const SpiderResults& results, const ReportOptions& options, ReportKind kind,
                           const std::filesystem::path& outputFolder, std::string_view rootPhrase) {
    // Only the clipboard kind works without an output folder; the refusal has ok false and no
    // file.
    if (outputFolder.empty() && kind != ReportKind::kClipboard) {
        return {std::string(kNoOutputFolderMessage), false, {}, {}};
    }
    switch (kind) {
        case ReportKind::kTextFile:
            // The text file is the report's single line followed by CR LF.
            return WriteReport(outputFolder, rootPhrase, "-kws.txt", "keyword-report.txt",
                               BuildTextReport(results, options) + "\r\n");
        case ReportKind::kHtml:
            return WriteReport(outputFolder, rootPhrase, ".html", "keyword-report.html",
                               JoinLines(BuildHtmlReport(results, options, rootPhrase)));
        case ReportKind::kClipboard:
            break;
    }
    // The clipboard kind leaves the switch and returns success with the text and no file.
    return {std::string(kReportCreatedMessage), true, {}, ClipboardReportText(BuildTextReport(results, options))};
}

}  // namespace scribwell
