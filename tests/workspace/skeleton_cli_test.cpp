// scribwell-cli skeleton against a template database written by the store.
#include "workspace/article_templates.h"

#include "../support/temp_folder.h"
#include "base/text_file.h"
#include "store/schema.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <vector>

namespace scribwell {
namespace {

// ASSERT_TRUE inside a void helper returns only from the helper: the failure is recorded, but the
// calling test goes on.
void Must(const Status& status) { ASSERT_TRUE(status.ok()) << status.Message(); }

// exitCode stays -1 when the spawn fails or the child does not exit normally.
struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class SkeletonCliTest : public ::testing::Test {
protected:
    // Builds a template database at the path the CLI uses by default under its data home. It holds
    // an empty template and two templates that share one name, so the tests can check which
    // namesake is found.
    void SetUp() override {
        std::filesystem::create_directories(DefaultFile().parent_path());
        Database db;
        Must(db.Create(DefaultFile()));
        Must(CreateTables(db, TemplateTables()));
        Table templates(db, ArticleTemplateDef());
        Table modules(db, TemplateModulesDef());
        // Ties each module row to the current template row through its ArticleTemplate field and
        // the template's RECID, so modules added right after CreateTemplate belong to that
        // template.
        modules.SetMaster(templates, "ArticleTemplate", "RECID");
        Must(templates.Open());
        Must(modules.Open());
        AddTemplate(templates, modules, "Empty", {});
        // The expected output keeps this module text's bytes unchanged, so the CLI writes them as
        // stored.
        AddTemplate(templates, modules, "Caf\xC3\xA9 guide",
                    {{"h1", "Top tips \xE9"}, {"Paragraph", "Intro"}, {"Bullet List", "one\r\ntwo"}});
        AddTemplate(templates, modules, "Caf\xC3\xA9 guide", {{"h2", "a later namesake"}});
    }

    static void AddTemplate(Table& templates, Table& modules, const char* name,
                            const std::vector<std::pair<const char*, const char*>>& content) {
        Must(CreateTemplate(templates, name));
        for (const auto& [type, text] : content) {
            Must(InsertModule(modules));
            Must(modules.SetText("Type", type));
            Must(modules.SetCoreText("Text", text));
            Must(modules.Post());
        }
    }

    // SetUp creates this file's parent folders before creating the database.
    std::filesystem::path DefaultFile() const { return temp_.Path() / "scribwell" / "data" / "MainQuarto.ABS"; }

    // Runs scribwell-cli with the application folder inside the temporary folder.
    CliRun Run(std::vector<std::string> words) const {
        // SCRIBWELL_CLI names the program to run and also becomes argv[0].
        words.insert(words.begin(), SCRIBWELL_CLI);
        std::vector<char*> argv;
        // argv points into the strings' own buffers, so words must outlive the spawn; as a
        // by-value parameter it does.
        for (auto& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        std::string dataHome = "XDG_DATA_HOME=" + temp_.Path().string();
        // The child's environment holds only XDG_DATA_HOME, so its default database lands inside
        // the temporary folder and nothing else from the test's environment reaches it.
        std::vector<char*> env{dataHome.data(), nullptr};
        const std::string out = (temp_.Path() / "stdout").string();
        const std::string err = (temp_.Path() / "stderr").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's descriptors 1 and 2 are opened on files truncated for each run, so each read
        // afterwards sees only that run's output.
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        CliRun run;
        // posix_spawn does not search PATH, so argv[0] must be a usable path. When the spawn
        // fails, no wait happens and exitCode stays -1.
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data()) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        // A missing output file reads as empty text.
        run.out = ReadFileBytes(out).value_or("");
        run.err = ReadFileBytes(err).value_or("");
        return run;
    }

    test::TempFolder temp_;
};

TEST_F(SkeletonCliTest, WritesTheSkeletonInTheProgramsBytes) {
    const std::string expected =
        "<h1>Top tips \xE9</h1>\r\n<p>Intro</p>\r\n<ul>\r\n<li>one</li>\r\n<li>two</li>\r\n</ul>\r\n";
    // The output holds the first namesake's modules, not the later one's h2.
    const CliRun fromDefault = Run({"skeleton", "Caf\xC3\xA9 guide"});  // the first of two namesakes
    EXPECT_EQ(fromDefault.exitCode, 0) << fromDefault.err;
    EXPECT_EQ(fromDefault.out, expected);

    const std::filesystem::path moved = temp_.Path() / "elsewhere.ABS";
    // With the default file moved away, only --db can lead the CLI to the database.
    std::filesystem::rename(DefaultFile(), moved);
    const std::filesystem::path output = temp_.Path() / "skeleton.html";
    const CliRun toFile = Run({"skeleton", "Caf\xC3\xA9 guide", "--db", moved.string(), "-o", output.string()});
    EXPECT_EQ(toFile.exitCode, 0) << toFile.err;
    // With -o the skeleton goes to the file, and stdout stays empty.
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(ReadFileBytes(output), expected);

    // A template without modules gives empty output yet still exits with 0.
    const CliRun empty = Run({"skeleton", "Empty", "--db", moved.string()});
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_EQ(empty.out, "");
}

TEST_F(SkeletonCliTest, RefusesAMissingTemplateOrDatabase) {
    struct Case {
        std::vector<std::string> words;
        int exitCode;
        const char* message;
    };
    const std::string missingDb = (temp_.Path() / "none.ABS").string();
    // Exit code 1 is for a template or database that cannot be found, and 2 for a command line
    // missing its TEMPLATE argument. In each case the message must appear on stderr and stdout
    // must stay empty.
    const Case cases[] = {
        {{"skeleton", "No such"}, 1, "No such"},
        {{"skeleton", "Empty", "--db", missingDb}, 1, "does not exist"},
        {{"skeleton"}, 2, "TEMPLATE"},
    };
    for (const Case& c : cases) {
        const CliRun run = Run(c.words);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // With no default file and no --db, the error names the default file the CLI looked for.
    std::filesystem::remove(DefaultFile());
    const CliRun noDefault = Run({"skeleton", "Empty"});
    EXPECT_EQ(noDefault.exitCode, 1);
    EXPECT_NE(noDefault.err.find("MainQuarto.ABS"), std::string::npos) << noDefault.err;
}

}  // namespace
}  // namespace scribwell
