/*
 * Stores each record as a serialized text-named file and reads it back, turning failures into log
 * lines and empty results. The templates in the header convert between a record type and its
 * serialized form; the functions here handle only that form and the file. Saving and loading share
 * one rule for building the path, so both must be given the same isDefault to meet at the same
 * file.
 */
#include "core/SaveDataUtil.h"

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"

#include <ctime>

using platform::Files;
namespace Log = platform::Log;

namespace {

// The text takes 19 characters and a terminator, which fits the 32. localtime_r fills the caller's
// own struct, not the shared one that localtime returns.
std::string LocalDateTime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

} // namespace

std::string SaveDataUtil::FileNameToPath(const std::string& fileName) {
    std::string path = (platform::DataFolder::Path() / fileName).string();
    Log::Info("path : " + path);
    return path;
}

std::string SaveDataUtil::PathOf(const std::string& fileName, bool isDefault) {
    return isDefault ? FileNameToPath(fileName + ".txt") : fileName + ".txt";
}

void SaveDataUtil::SaveObject(const std::string& fileName, const platform::SerializedClass& object,
                              bool isDefault) {
    const std::string path = PathOf(fileName, isDefault);
    // Written beside the old file and renamed over it: a crash mid-save keeps the old record
    // instead of leaving an empty file.
    std::string error;
    if (!Files::Replace(path, platform::BinaryFormatter::Serialize(object), error)) {
        Log::Error("[SaveData] Exception: " + fileName + " " + error);
        return;
    }
    Log::Info("[SaveData] Done: " + fileName + " " + LocalDateTime() + "\n" + path);
}

std::optional<platform::SerializedClass> SaveDataUtil::LoadObject(const std::string& fileName,
                                                                  bool isDefault) {
    const std::string path = PathOf(fileName, isDefault);
    // A file that is not there, as before the first save, is only a warning; one that exists but
    // cannot be read or decoded is an error.
    if (!Files::Exists(path)) {
        Log::Warning("[LoadData] Error " + fileName + " NOT found");
        return std::nullopt;
    }
    std::string error;
    auto content = Files::ReadAll(path, error);
    // Decoding runs only if reading succeeded, so the one error text belongs to whichever step
    // failed.
    auto object = content ? platform::BinaryFormatter::Deserialize(*content, error) : std::nullopt;
    if (!object) LogLoadException(fileName, error);
    // Success is not logged here: LoadData still has to turn the object into a record, and logs
    // once that works.
    return object;
}

void SaveDataUtil::LogLoadException(const std::string& fileName, const std::string& message) {
    Log::Error("[LoadData]: Exception: " + fileName + " " + message);
}

void SaveDataUtil::LogLoadDone(const std::string& fileName) {
    Log::Info("[LoadData] Done: " + fileName);
}

// Looks in the data folder only, so a record saved with isDefault false is not reached.
void SaveDataUtil::DeleteData(const std::string& fileName) {
    const std::string path = FileNameToPath(fileName + ".txt");
    if (!Files::Exists(path)) {
        Log::Warning("[DeleteData] Error " + fileName + " NOT found");
        return;
    }
    std::string error;
    if (!Files::Delete(path, error)) Log::Error("[DeleteData]: Exception: " + fileName + " " + error);
}

bool SaveDataUtil::ExistsFile(const std::string& name) {
    return Files::Exists(platform::DataFolder::Path() / name);
}
