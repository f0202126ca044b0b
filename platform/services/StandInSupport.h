#pragma once
// What the service stand-ins share: their authored settings under assets/settings/, read with
// one error naming the file and the field for anything malformed, and the reports a real SDK
// makes from threads of its own, handed to the main thread at a set time so every run repeats.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Platform {

class Engine;

// One settings file: null when it is missing (`missingIsError` logs that) or not a JSON object.
struct SettingsFile {
    std::string path;                     // for messages
    std::optional<nlohmann::json> doc;    // the object, when it could be read
    bool malformed = false;               // any error was logged for it

    static SettingsFile Read(const std::string& name, bool missingIsError);

    // Reads a field into `out`; a field of another kind (or out of range) logs an error and
    // leaves `out` as it was. Absent fields leave `out` alone without a word.
    bool Number(const nlohmann::json& in, const std::string& field, double& out, double min, const std::string& where = {});
    bool Integer(const nlohmann::json& in, const std::string& field, long long& out, long long min,
                 const std::string& where = {});
    bool Text(const nlohmann::json& in, const std::string& field, std::string& out, const std::string& where = {});
    bool Flag(const nlohmann::json& in, const std::string& field, bool& out, const std::string& where = {});
    void Fail(const std::string& field, const std::string& expected);
};

// Reports due at unscaled engine times; PostDue hands every due one to the main-thread queue in
// due order (then in the order they were made). Work posted in one frame's tick runs in the
// next frame's posted-work phase, as a report from another thread would.
class DueReports {
public:
    void After(double seconds, std::function<void()> work);
    void PostDue(Engine& engine);
    bool Empty() const { return reports_.empty(); }

private:
    struct Report {
        double due;
        unsigned long long order;
        std::function<void()> work;
    };
    std::vector<Report> reports_;
    unsigned long long next_ = 0;
};

}  // namespace Platform
