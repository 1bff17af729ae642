// Deleting a module of a large template as Delete Module does: the row goes and the modules after it are
// numbered again, in one transaction. The template holds state.range(0) modules; each iteration deletes
// the first module and (untimed) adds one at the end, so the count stays the same.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "store/data_module.h"
#include "store/schema.h"

namespace {

void Must(const scribwell::Status& status) {
    if (!status) throw std::runtime_error(status.Message());
}

class TemplateFolder {
public:
    TemplateFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "scribwell-bench-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TemplateFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemplateFolder(const TemplateFolder&) = delete;
    TemplateFolder& operator=(const TemplateFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

void AddModule(scribwell::Table& modules, std::int64_t number) {
    Must(modules.Insert());
    Must(modules.SetText("Text", "module " + std::to_string(number)));
    Must(modules.SetText("Type", "Paragraph"));
    Must(modules.Post());
}

void BM_DeleteModule(benchmark::State& state) {
    TemplateFolder folder;
    Must(scribwell::InstallEmptyDatabases(folder.Path()));
    scribwell::DataModule data;
    Must(data.Open(folder.Path()));
    Must(data.UpdateTemplates());
    Must(data.articleTemplate.Insert());
    Must(data.articleTemplate.SetText("TemplateName", "large"));
    Must(data.articleTemplate.Post());
    std::int64_t next = 1;
    for (; next <= state.range(0); ++next) AddModule(data.templateModules, next);
    for (auto _ : state) {
        Must(data.templateModules.First());
        Must(data.templateModules.Delete());
        state.PauseTiming();
        AddModule(data.templateModules, next++);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

}  // namespace

BENCHMARK(BM_DeleteModule)->Arg(35)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
