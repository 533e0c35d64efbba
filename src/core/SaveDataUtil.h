#pragma once

#include "platform/storage/BinaryFormatter.h"

#include <optional>
#include <string>
#include <string_view>

// One record per file in the data folder ("name" is kept as name.txt). A record type T offers
// `platform::SerializedClass ToSerialized() const` and
// `static std::optional<T> FromSerialized(const platform::SerializedClass&, std::string& error)`.
// Nothing throws: every failure is logged and a failed load gives an empty result.
class SaveDataUtil {
public:
    SaveDataUtil() = delete;

    // With isDefault false the file is name.txt relative to the current folder.
    template <class T> static void SaveData(const std::string& fileName, const T& data, bool isDefault) {
        SaveObject(fileName, data.ToSerialized(), isDefault);
    }
    // An empty record writes nothing.
    template <class T>
    static void SaveData(const std::string& fileName, const std::optional<T>& data, bool isDefault) {
        if (data) SaveData(fileName, *data, isDefault);
    }

    template <class T> static std::optional<T> LoadData(const std::string& fileName, bool isDefault) {
        auto object = LoadObject(fileName, isDefault);
        if (!object) return std::nullopt;
        std::string error;
        auto record = T::FromSerialized(*object, error);
        if (!record) {
            LogLoadException(fileName, error);
            return std::nullopt;
        }
        LogLoadDone(fileName);
        return record;
    }

    static void DeleteData(const std::string& fileName);
    // `name` is taken as it is: no extension is added.
    static bool ExistsFile(const std::string& name);
    static std::string FileNameToPath(const std::string& fileName);

    // The library every game record is written under; readers compare only the part before
    // the first comma.
    static constexpr std::string_view assemblyName =
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

private:
    static std::string PathOf(const std::string& fileName, bool isDefault);
    static void SaveObject(const std::string& fileName, const platform::SerializedClass& object,
                           bool isDefault);
    static std::optional<platform::SerializedClass> LoadObject(const std::string& fileName, bool isDefault);
    static void LogLoadException(const std::string& fileName, const std::string& message);
    static void LogLoadDone(const std::string& fileName);
};
