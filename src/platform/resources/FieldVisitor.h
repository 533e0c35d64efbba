#pragma once

#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"
#include "platform/physics/LayerMask.h"
#include "platform/resources/AssetCatalog.h"
#include "platform/resources/EnumNames.h"
#include "platform/resources/TemplateRef.h"

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace platform {

class FieldVisitor;

// A plain record with its own field description (a wave entry, a weapon effect), loaded from a JSON object.
template <class R>
concept DescribedRecord =
    std::is_class_v<R> && !std::derived_from<R, Component> && requires(R & r, FieldVisitor& v) {
    r.Describe(v);
};

// Type-erased views that let one visitor handle enumerations, lists, records and references of any type.
class EnumAccess {
public:
    virtual ~EnumAccess() = default;
    virtual size_t Count() const = 0;
    virtual std::string_view NameAt(size_t index) const = 0;
    virtual long long ValueAt(size_t index) const = 0;
    virtual long long Value() const = 0;
    virtual void SetValue(long long value) = 0;
};

class ListAccess {
public:
    virtual ~ListAccess() = default;
    virtual size_t Size() const = 0;
    virtual void Resize(size_t size) = 0;
    // Visits element `index` as a field without a name.
    virtual void VisitElement(FieldVisitor& visitor, size_t index) = 0;
};

class RecordAccess {
public:
    virtual ~RecordAccess() = default;
    virtual void Describe(FieldVisitor& visitor) = 0;
};

// A Ref<GameObject> or a Ref<T> to a component (or interface) type.
class RefAccess {
public:
    virtual ~RefAccess() = default;
    virtual bool WantsGameObject() const = 0;
    virtual Object* Target() const = 0;
    // The exact object: a game object, or a component of the referenced type; false otherwise.
    virtual bool Assign(Object* target) = 0;
    // The object itself, or its first component of the referenced type.
    virtual bool AssignFrom(GameObject* holder) = 0;
    virtual bool Accepts(const Component& candidate) const = 0;
    virtual void Clear() = 0;
    virtual std::string TypeLabel() const = 0;
    virtual std::unique_ptr<RefAccess> Clone() const = 0;
};

// Name of a type for messages: its registered component name when it has one.
std::string DescribeTypeName(const std::type_info& type);

// The one description of a component's (or record's) tunable fields. Loading, printing and copying are
// visitors; a component lists its fields once in Describe:
//     void Describe(FieldVisitor& v) override { v.Field("health", health); v.Field("hitFX", hitFX); }
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, int& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, double& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    virtual void Field(std::string_view name, Vector2& value) = 0;
    virtual void Field(std::string_view name, Vector3& value) = 0;
    virtual void Field(std::string_view name, Color& value) = 0;
    virtual void Field(std::string_view name, LayerMask& value) = 0;
    virtual void Field(std::string_view name, TemplateRef& value) = 0;
    // A named asset of a kind (AssetKind::Sprite, AssetKind::AudioClip, ...); the owning layer resolves it.
    virtual void Asset(std::string_view name, std::string& value, std::string_view kind) = 0;

    template <NamedEnum E> void Field(std::string_view name, E& value);
    template <class T> void Field(std::string_view name, std::vector<T>& value);
    template <DescribedRecord R> void Field(std::string_view name, R& value);
    template <class T> void Field(std::string_view name, Ref<T>& value);

    virtual void Enum(std::string_view name, EnumAccess& field) = 0;
    virtual void List(std::string_view name, ListAccess& field) = 0;
    virtual void Record(std::string_view name, RecordAccess& field) = 0;
    virtual void Reference(std::string_view name, RefAccess& field) = 0;
};

namespace detail {

template <NamedEnum E> class EnumAccessOf final : public EnumAccess {
public:
    explicit EnumAccessOf(E& value) : value(value) {}
    size_t Count() const override { return EnumEntriesOf<E>().size(); }
    std::string_view NameAt(size_t index) const override { return EnumEntriesOf<E>()[index].name; }
    long long ValueAt(size_t index) const override {
        return static_cast<long long>(EnumEntriesOf<E>()[index].value);
    }
    long long Value() const override { return static_cast<long long>(value); }
    void SetValue(long long raw) override { value = static_cast<E>(raw); }

private:
    E& value;
};

template <class T> class ListAccessOf final : public ListAccess {
public:
    explicit ListAccessOf(std::vector<T>& list) : list(list) {}
    size_t Size() const override { return list.size(); }
    void Resize(size_t size) override { list.resize(size); }
    void VisitElement(FieldVisitor& visitor, size_t index) override {
        if constexpr (std::is_same_v<T, bool>) {
            bool element = list[index]; // vector<bool> hands out proxies, not references
            visitor.Field({}, element);
            list[index] = element;
        } else {
            visitor.Field({}, list[index]);
        }
    }

private:
    std::vector<T>& list;
};

template <DescribedRecord R> class RecordAccessOf final : public RecordAccess {
public:
    explicit RecordAccessOf(R& record) : record(record) {}
    void Describe(FieldVisitor& visitor) override { record.Describe(visitor); }

private:
    R& record;
};

template <class T> class RefAccessOf final : public RefAccess {
public:
    explicit RefAccessOf(Ref<T>& ref) : ref(&ref) {}
    bool WantsGameObject() const override { return std::is_base_of_v<GameObject, T>; }
    Object* Target() const override {
        T* target = ref->Get();
        if constexpr (std::is_base_of_v<Object, T>)
            return target;
        else
            return dynamic_cast<Object*>(target);
    }
    bool Assign(Object* target) override {
        if (!target) {
            ref->Reset();
            return true;
        }
        auto* typed = dynamic_cast<T*>(target);
        if (!typed) return false;
        ref->Reset(typed);
        return true;
    }
    bool AssignFrom(GameObject* holder) override {
        if (!holder) return false;
        if constexpr (std::is_base_of_v<GameObject, T>) {
            return Assign(holder);
        } else {
            T* component = holder->GetComponent<T>();
            if (!component) return false;
            ref->Reset(component);
            return true;
        }
    }
    bool Accepts(const Component& candidate) const override {
        if constexpr (std::is_base_of_v<GameObject, T>)
            return false;
        else
            return dynamic_cast<const T*>(&candidate) != nullptr;
    }
    void Clear() override { ref->Reset(); }
    std::string TypeLabel() const override { return DescribeTypeName(typeid(T)); }
    std::unique_ptr<RefAccess> Clone() const override { return std::make_unique<RefAccessOf>(*ref); }

private:
    Ref<T>* ref;
};

} // namespace detail

template <NamedEnum E> void FieldVisitor::Field(std::string_view name, E& value) {
    detail::EnumAccessOf<E> access(value);
    Enum(name, access);
}

template <class T> void FieldVisitor::Field(std::string_view name, std::vector<T>& value) {
    detail::ListAccessOf<T> access(value);
    List(name, access);
}

template <DescribedRecord R> void FieldVisitor::Field(std::string_view name, R& value) {
    detail::RecordAccessOf<R> access(value);
    Record(name, access);
}

template <class T> void FieldVisitor::Field(std::string_view name, Ref<T>& value) {
    detail::RefAccessOf<T> access(value);
    Reference(name, access);
}

} // namespace platform
