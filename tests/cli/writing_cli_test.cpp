// scribwell-cli run as a user runs it: the plain-text export's note on characters the code page lacks,
// and the skeleton article of templates kept in the article database.
#include "../support/temp_folder.h"
#include "base/text_file.h"
#include "html/article_export.h"
#include "store/data_module.h"
#include "store/schema.h"
#include "workspace/article_templates.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

namespace scribwell {
namespace {

// ASSERT_TRUE inside this helper returns only from Must; the calling test records the failure and
// keeps running.
void Must(const Status& status) { ASSERT_TRUE(status.ok()) << status.Message(); }

// exitCode stays -1 when the spawn fails or the child ends without a normal exit.
struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class WritingCliTest : public ::testing::Test {
protected:
    // Runs scribwell-cli with the application folder inside the temporary folder.
    CliRun Run(std::vector<std::string> words) const {
        // argv[0] is also the path posix_spawn runs; there is no PATH search.
        words.insert(words.begin(), SCRIBWELL_CLI);
        std::vector<char*> argv;
        // The char pointers point into words, which is not changed again before the spawn, so they
        // stay valid.
        for (auto& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        std::string dataHome = "XDG_DATA_HOME=" + temp_.Path().string();
        // The child's whole environment is this one variable; nothing of the test's own
        // environment is passed on.
        std::vector<char*> env{dataHome.data(), nullptr};
        const std::string out = (temp_.Path() / "stdout").string();
        const std::string err = (temp_.Path() / "stderr").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Both streams go to files that each run truncates, and they are read only after waitpid,
        // once the child has finished writing.
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        CliRun run;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data()) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        run.out = ReadFileBytes(out).value_or("");
        run.err = ReadFileBytes(err).value_or("");
        return run;
    }

    // Each call writes the whole file again, so the loop below reuses one article.html.
    std::filesystem::path Write(const char* name, const std::string& bytes) const {
        const auto path = temp_.Path() / name;
        EXPECT_TRUE(WriteTextFile(path, bytes).ok());
        return path;
    }

    test::TempFolder temp_;
};

TEST_F(WritingCliTest, ExportTextSaysOnStandardErrorHowManyCharactersBecameQuestionMarks) {
    struct Case {
        const char* name;
        const char* form;
        std::string document;
        const char* note;  // the one line on standard error; empty: nothing
    };
    const std::string lossy =
        "\xEF\xBB\xBF<html><body><p>\xC5\x81\xC3\xB3"
        "d\xC5\xBA \xE2\x82\xAC</p></body></html>";
    const Case cases[] = {
        {"two lost", "text", lossy,
         "2 characters of the article are not in the Windows-1252 code page and were written as \"?\".\n"},
        {"one lost", "text", "<html><body><p>&#321;&#243;d</p></body></html>",
         "1 character of the article is not in the Windows-1252 code page and was written as \"?\".\n"},
        {"nothing lost", "text", "<html><body><p>caf\xE9 \x80</p></body></html>", ""},
        {"html keeps them", "article", lossy, ""},
        {"full html keeps them", "full", lossy, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = Write("article.html", c.document);
        // Any form word other than text or article maps to Full.
        const ExportForm form = std::string(c.form) == "text"      ? ExportForm::Text
                                : std::string(c.form) == "article" ? ExportForm::Article
                                                                   : ExportForm::Full;
        const CliRun run = Run({"export", c.form, file.string()});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // The expected bytes come from the library's own export, so the program's standard output
        // must match it byte for byte.
        EXPECT_EQ(run.out, ExportDocument(form, c.document));  // standard output as it always was
        EXPECT_EQ(run.err, c.note);
    }
    // With -o the text goes to the file and standard output stays empty, yet the note on lost
    // characters still reaches standard error.
    const CliRun toFile =
        Run({"export", "text", Write("lossy.html", lossy).string(), "-o", (temp_.Path() / "article.txt").string()});
    EXPECT_EQ(toFile.out, "");
    const auto written = ReadFileBytes(temp_.Path() / "article.txt");
    EXPECT_EQ(written, ExportDocument(ExportForm::Text, lossy));
    // rfind at position 0 is a starts-with test: the file must begin with these bytes, the lost
    // characters as ? and the line ended by CR LF.
    EXPECT_EQ(written.value_or("").rfind("?\xF3"
                                         "d? \x80\r\n",
                                         0),
              0u);
    EXPECT_NE(toFile.err.find("2 characters"), std::string::npos) << toFile.err;
}

// The one-time update copies the templates once; the program goes on keeping them in the article
// database, so a template made after the update is found there.
TEST_F(WritingCliTest, SkeletonReadsTheTemplatesWhereTheProgramKeepsThem) {
    // Run sets XDG_DATA_HOME to the temporary folder, so this is where the program looks for its
    // data.
    const auto dataFolder = temp_.Path() / "scribwell" / "data";
    std::filesystem::create_directories(dataFolder);
    Must(InstallEmptyDatabases(dataFolder));
    DataModule data;
    Must(data.Open(dataFolder));
    // The templates are made after UpdateTemplates, so the program can find them only in the
    // database, not among what the update copied.
    Must(data.UpdateTemplates());
    for (const char* name : {"Made after the update", "Another"}) {
        // Each template gets one module of type h2 whose text is the template's name plus one more
        // byte; Post stores it.
        Must(CreateTemplate(data.articleTemplate, name));
        Must(InsertModule(data.templateModules));
        Must(data.templateModules.SetText("Type", "h2"));
        Must(data.templateModules.SetCoreText("Text", std::string(name) + " \xE9"));
        Must(data.templateModules.Post());
    }
    // Closed before the program runs, so the test holds nothing open while the child reads the
    // databases.
    data.Close();

    const CliRun found = Run({"skeleton", "Made after the update"});
    EXPECT_EQ(found.exitCode, 0) << found.err;
    // The h2 module comes out as a single tag on one line ended by CR LF, its extra byte
    // unchanged.
    EXPECT_EQ(found.out, "<h2>Made after the update \xE9</h2>\r\n");
    EXPECT_EQ(found.err, "");

    const CliRun missing = Run({"skeleton", "Never made"});
    // An unknown name ends with exit code 1 and standard error names it; nothing reaches standard
    // output.
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("Never made"), std::string::npos) << missing.err;
    EXPECT_EQ(missing.out, "");
}

}  // namespace
}  // namespace scribwell
