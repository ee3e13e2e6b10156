#pragma once
// The body of an event or a condition: any object or none. Shared records travel without copying
// or allocating; records derived from QRecord can be read as any of their bases.

#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>

// Base of records that are read through a base class (pooled records, configuration records).
struct QRecord {
    virtual ~QRecord() = default;
};

namespace detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
} // namespace detail

class QBody {
public:
    QBody() = default;
    QBody(std::nullptr_t) {}
    template <class T>
    QBody(std::shared_ptr<T> value) : m_Value(value), m_Type(&typeid(T))
    {
        if constexpr (std::is_base_of_v<QRecord, T>)
            m_Record = value.get();
        if (!value)
            Reset();
    }
    QBody(const char* text) : QBody(std::string(text ? text : "")) {}
    template <class T, class D = std::decay_t<T>,
              class = std::enable_if_t<!std::is_same_v<D, QBody> && !std::is_same_v<D, std::nullptr_t> &&
                                       !std::is_pointer_v<D> && !detail::IsSharedPtr<D>::value>>
    QBody(T&& value)
    {
        if constexpr (IsInline<D>) {
            // Small plain values (ids, numbers, enumerations) travel inside the body: no allocation.
            new (m_Inline) D(std::forward<T>(value));
            m_Type = &typeid(D);
            m_HasInline = true;
        } else {
            *this = QBody(std::make_shared<D>(std::forward<T>(value)));
        }
    }

    bool HasValue() const { return m_Value != nullptr || m_HasInline; }
    explicit operator bool() const { return HasValue(); }
    void Reset()
    {
        m_HasInline = false;
        m_Value.reset();
        m_Type = nullptr;
        m_Record = nullptr;
    }

    // The body as T, or none when it holds something else (a QRecord body matches its bases).
    template <class T>
    T* As() const
    {
        if constexpr (IsInline<T>) {
            if (m_HasInline)
                return *m_Type == typeid(T) ? reinterpret_cast<T*>(const_cast<unsigned char*>(m_Inline)) : nullptr;
        }
        if (!m_Value)
            return nullptr;
        if constexpr (std::is_base_of_v<QRecord, T> && std::is_polymorphic_v<T>) {
            if (m_Record)
                return dynamic_cast<T*>(m_Record);
        }
        return *m_Type == typeid(T) ? static_cast<T*>(m_Value.get()) : nullptr;
    }
    // A shared reference to a record body (inline values have none).
    template <class T>
    std::shared_ptr<T> Share() const
    {
        T* raw = m_Value ? As<T>() : nullptr;
        return raw ? std::shared_ptr<T>(m_Value, raw) : nullptr;
    }
    const std::type_info& Type() const { return HasValue() ? *m_Type : typeid(void); }

private:
    template <class T>
    static constexpr bool IsInline = std::is_trivially_copyable_v<T> && sizeof(T) <= 16 && alignof(T) <= 8;

    alignas(8) unsigned char m_Inline[16] = {};
    bool m_HasInline = false;
    std::shared_ptr<void> m_Value;
    const std::type_info* m_Type = nullptr;
    QRecord* m_Record = nullptr;
};
