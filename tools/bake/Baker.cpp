/*
 * Compares each recipe under a content folder with the receipt of its last bake, and bakes again
 * those that differ. BakeFolder loads the old ledger, gives each task its earlier receipt and lets
 * RefreshAll work through the tasks on several threads. Back on one thread, it reports, settles
 * outputs claimed twice, deletes outputs nobody claims any more and saves the new ledger. The
 * workers share the task list, from which an atomic counter deals indices, so no two of them touch
 * the same task.
 */
#include "bake/Baker.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <sstream>
#include <thread>

#include "engine/base/Files.h"
#include "engine/base/Text.h"

namespace bake {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLedgerName = ".baked";

/// What a recipe read and wrote when it was last baked.
struct Receipt {
    // Covers the kind's version and the inputs, as HashInputs computes it. It is set to 0 after a
    // failed bake so that the next run sees a mismatch.
    uint64_t hash = 0;
    std::vector<std::string> inputs, outputs;
};

/// Receipts by recipe.
using Ledger = std::map<std::string, Receipt>;

struct Task {
    std::string recipe;
    const RecipeKind* kind = nullptr;
    Receipt receipt;
    bool wasBaked = false;
    std::string error;
};

/// A damaged ledger only costs a fresh bake.
Ledger ReadLedger(const fs::path& path) {
    Ledger ledger;
    Receipt unnamed;
    // Lines before the first `recipe` line land in a receipt that is thrown away.
    Receipt* receipt = &unnamed;
    std::istringstream lines(Files::Read(path).bytes);
    // `rest` takes the whole remainder of the line, so names with spaces survive.
    for (std::string word, rest; lines >> word && std::getline(lines >> std::ws, rest);) {
        if (word == "recipe") receipt = &ledger[rest];
        if (word == "hash") std::istringstream(rest) >> receipt->hash;
        if (word == "read") receipt->inputs.push_back(rest);
        if (word == "wrote") receipt->outputs.push_back(rest);
    }
    return ledger;
}

std::string PrintLedger(std::span<const Task> tasks) {
    std::ostringstream text;
    for (const Task& task : tasks) {
        // ReadLedger adds lines to the recipe named last, so this line has to come first.
        text << "recipe " << task.recipe << '\n';
        for (const std::string& input : task.receipt.inputs) text << "  read " << input << '\n';
        for (const std::string& output : task.receipt.outputs) text << "  wrote " << output << '\n';
        text << "  hash " << task.receipt.hash << '\n';
    }
    return text.str();
}

std::vector<Task> FindRecipes(const fs::path& content, std::span<const RecipeKind> kinds) {
    std::vector<Task> tasks;
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(content)) {
        const std::string name = file.path().lexically_relative(content).string();
        for (const RecipeKind& kind : kinds) {
            // Tasks point into `kinds`, which has to outlive them.
            if (name.ends_with(kind.suffix)) tasks.push_back({name, &kind});
        }
    }
    // Directory order is unspecified. Sorting keeps the ledger and the reports in a stable order,
    // and decides which recipe counts as the first maker of a shared output.
    std::ranges::sort(tasks, {}, &Task::recipe);
    return tasks;
}

uint64_t HashInputs(const fs::path& content, const Task& task) {
    uint64_t hash = HashText(std::to_string(task.kind->version));
    for (const std::string& input : task.receipt.inputs) {
        hash = HashText(Files::Read(content / input).bytes, HashText(input, hash));
    }
    return hash;
}

void Refresh(Task& task, const fs::path& content, const fs::path& assets) {
    const auto exists = [&](const std::string& output) { return Files::Exists(assets / output); };
    if (task.receipt.hash == HashInputs(content, task) && std::ranges::all_of(task.receipt.outputs, exists)) return;
    try {
        // `props/lamp.model.yaml` with the suffix `.model.yaml` gets the address `props/lamp`.
        Job job(content, assets, task.recipe.substr(0, task.recipe.size() - task.kind->suffix.size()),
                task.kind->suffix);
        task.kind->bake(job);
        // HashInputs reads the receipt's inputs, so the new lists go in before the hash is taken.
        task.receipt = {0, job.inputs(), job.outputs()};
        task.receipt.hash = HashInputs(content, task);
        task.wasBaked = true;
    } catch (const ContentError& error) {
        task.error = error.what();
    } catch (const std::exception& error) {
        task.error = Format("content/{0}: {1}", task.recipe, error.what());
    }
    // The old inputs and outputs stay in the receipt, so BakeFolder does not take the assets of
    // the last good bake for stale ones.
    if (!task.error.empty()) task.receipt.hash = 0;
}

void RefreshAll(std::span<Task> tasks, const fs::path& content, const fs::path& assets) {
    std::atomic<size_t> next = 0;
    // Declared after `next`, so the threads are joined before the counter they use goes away.
    std::vector<std::jthread> workers;
    for (unsigned i = 0; i < std::max(std::thread::hardware_concurrency(), 1u); ++i) {
        workers.emplace_back([&] {
            for (size_t index; (index = next++) < tasks.size();) Refresh(tasks[index], content, assets);
        });
    }
}

}  // namespace

Report BakeFolder(const fs::path& content, const fs::path& assets, std::span<const RecipeKind> kinds) {
    if (!fs::is_directory(content)) return {.errors = {Format("{0} is not a folder", content.string())}};

    Ledger before = ReadLedger(assets / kLedgerName);
    std::vector<Task> tasks = FindRecipes(content, kinds);
    // The receipts are copied, since `before` is needed below to find outputs that were dropped.
    for (Task& task : tasks) task.receipt = before[task.recipe];
    RefreshAll(tasks, content, assets);

    Report report;
    std::map<std::string, std::string> makers;
    for (const Task& task : tasks) {
        if (task.wasBaked) report.baked.push_back(task.recipe);
        if (!task.error.empty()) report.errors.push_back(task.error);
        for (const std::string& output : task.receipt.outputs) {
            if (const auto [other, isNew] = makers.emplace(output, task.recipe); !isNew) {
                report.errors.push_back(
                    Format("content/{0}: {1} is also made by content/{2}", task.recipe, output, other->second));
                // Nobody knows whose it is now, and its absence has it baked again.
                fs::remove(assets / output);
            }
        }
    }
    for (const auto& [recipe, receipt] : before) {
        for (const std::string& output : receipt.outputs) {
            if (!makers.contains(output) && fs::remove(assets / output)) report.removed.push_back(output);
        }
    }
    if (const Files::Result saved = Files::Write(assets / kLedgerName, PrintLedger(tasks)); !saved) {
        report.errors.push_back(saved.error);
    }
    return report;
}

}  // namespace bake
