/*
 * Holds registry values in memory for tests and records how the code under test uses them. A test
 * fills it with set; openKey then hands out a handle, queryValue uses it to find the key's values,
 * and closeKey lowers openCount, which is back at zero once each successful open has been closed.
 */
#pragma once

#include "registry.h"

#include <map>
#include <string>
#include <vector>

namespace zettori::test {

// A registry of a few values, which keeps every key it was asked to open.
class FakeRegistry : public info::Registry {
public:
    struct Value {
        std::uint32_t type;
        std::string data;
    };

    void set(const std::string& key, const std::string& name, Value value) {
        m_keys[key][name] = std::move(value);
    }

    long openKey(info::KeyHandle root, const std::string& keyName, std::uint32_t,
                 std::uint32_t access, info::KeyHandle& key) override {
        // Recorded before the lookup, so opens that fail are listed too.
        openedKeys.push_back(keyName);
        accessMasks.push_back(access);
        const auto found = m_keys.find(keyName);
        if (root != info::kLocalMachine || found == m_keys.end()) {
            return info::kNotFound;
        }
        m_open.push_back(keyName);
        // Handles count from 1: the first open gives 1, which queryValue turns into index 0 of
        // m_open. Closing removes nothing, so a handle is not given out twice.
        key = m_open.size();
        ++openCount;
        return 0;
    }

    long queryValue(info::KeyHandle key, const std::string& valueName, std::uint32_t& type,
                    unsigned char* data, std::uint32_t& size) override {
        const auto& values = m_keys.at(m_open.at(key - 1));
        const auto found = values.find(valueName);
        if (found == values.end()) {
            return info::kNotFound;
        }
        // On entry size is the room in data, on return the bytes copied; a value that fills the
        // room exactly still fits.
        if (found->second.data.size() > size) {
            return 234; // ERROR_MORE_DATA
        }
        std::copy(found->second.data.begin(), found->second.data.end(), data);
        type = found->second.type;
        size = static_cast<std::uint32_t>(found->second.data.size());
        return 0;
    }

    long closeKey(info::KeyHandle) override {
        --openCount;
        return 0;
    }

    std::vector<std::string> openedKeys;
    std::vector<std::uint32_t> accessMasks;
    int openCount = 0;

private:
    std::map<std::string, std::map<std::string, Value>> m_keys;
    std::vector<std::string> m_open;
};

} // namespace zettori::test
