// Checks the browser back end under node with an in-memory localStorage (storage-shim.js); exits 1 on a fault.
#include <engine/app/EngineLog.hpp>
#include <engine/prefs/PrefsStore.hpp>
#include <engine/prefs/WebPrefsBackend.hpp>

#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Counts failed checks; main turns a count above zero into exit code 1.
int failures = 0;
// Collects error lines over the whole run and is never cleared, so later checks see the earlier
// lines too.
std::vector<std::string> errors;

// A failed check is printed and counted but does not end the run, so one run reports every result.
void Check(bool ok, const char* what)
{
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    failures += ok ? 0 : 1;
}

// Uses the backend's default key, which the checks below expect to be "glimmerstack.prefs".
std::unique_ptr<engine::PrefsStore> Open()
{
    return std::make_unique<engine::PrefsStore>(std::make_unique<engine::WebPrefsBackend>());
}

// clang-format off
EM_JS(int, shim_count_keys_with_prefix, (const char* prefix), {
    var p = UTF8ToString(prefix);
    return Object.keys(globalThis.shimData).filter(function (k) { return k.indexOf(p) === 0; }).length;
});
EM_JS(void, shim_set, (const char* key, const char* value), {
    globalThis.shimData[UTF8ToString(key)] = UTF8ToString(value);
});
EM_JS(void, shim_break_storage, (), {
    globalThis.localStorage = undefined;
});
// clang-format on

} // namespace

// The blocks share one storage that is never reset, so their order matters: the second reads what
// the first saved, and the later ones replace or remove it.
int main()
{
    engine::EngineLog::SetEcho(false);
    // Registered before the first store opens, so that load errors are caught. The text arrives as
    // a view and is copied into a string, since the view need not outlive the call.
    engine::EngineLog::AddListener([](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) {
            errors.emplace_back(text);
        }
    });
    const std::string model = "{\"Cash\":120}\n关卡 \"完成\" \\ " + std::string("nul\0end", 7);
    {
        auto store = Open();
        Check(store->Entries().empty() && errors.empty(), "first start is empty without an error");
        store->SetInt("guide", 1);
        store->SetFloat("v", 0.1f);
        store->SetString("model", model);
        Check(shim_count_keys_with_prefix("glimmerstack.prefs") == 0, "nothing is stored before Save");
        Check(store->Save(), "Save succeeds");
    }
    {
        auto store = Open();
        Check(store->GetInt("guide") == 1 && store->GetFloat("v") == 0.1f && store->GetString("model") == model,
              "every type round-trips");
    }
    // Overwrites the good value from the first block with JSON whose "ints" entry has the wrong
    // type.
    shim_set("glimmerstack.prefs", "{\"version\": 1, \"ints\": {\"guide\": \"x\"}}");
    {
        auto store = Open();
        // The total of 1 also shows that the save and the reload before it logged no error.
        Check(store->Entries().empty() && errors.size() == 1, "an unreadable value gives an empty store and an error");
        Check(shim_count_keys_with_prefix("glimmerstack.prefs.corrupt-") == 1, "the unreadable value is copied aside");
        Check(store->Save(), "saving after a corrupt value works");
    }
    // Comes last because nothing puts the storage object back afterwards.
    shim_break_storage();
    {
        auto store = Open();
        store->SetInt("guide", 1);
        Check(!store->Save(), "Save reports failure without storage");
    }
    return failures == 0 ? 0 : 1;
}
