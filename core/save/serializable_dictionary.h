#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

/// A dictionary the save file can hold: written as two parallel lists `_keys`
/// and `_values`, worked with through the map `_dict`. Keys compare exactly.
template <class K, class V>
class SerializableDictionary {
 public:
  using Map = std::map<K, V, std::less<>>;
  using value_type = std::pair<const K, V>;
  using iterator = typename Map::iterator;
  using const_iterator = typename Map::const_iterator;

  /// The serialised lists; only meaningful right after OnBeforeSerialize or
  /// before OnAfterDeserialize.
  std::vector<K> _keys;
  std::vector<V> _values;

  /// Refills the lists from the map, in the map's order.
  void OnBeforeSerialize() {
    _keys.clear();
    _values.clear();
    _keys.reserve(_dict.size());
    _values.reserve(_dict.size());
    for (auto& [k, v] : _dict) {
      _keys.push_back(k);
      _values.push_back(v);
    }
  }
  /// Rebuilds the map from the first n pairs of the lists (n the shorter
  /// length); a key that comes again overwrites the earlier value.
  void OnAfterDeserialize() {
    _dict.clear();
    size_t n = std::min(_keys.size(), _values.size());
    for (size_t i = 0; i < n; ++i) _dict.insert_or_assign(_keys[i], _values[i]);
  }

  V& operator[](const K& key) { return _dict[key]; }
  template <class Q>
  const V& at(const Q& key) const {
    auto it = _dict.find(key);
    if (it == _dict.end()) throw std::out_of_range("key not in dictionary");
    return it->second;
  }
  /// Adds or replaces, building a key only when it is new; keys that come in
  /// order (as a file written from this map lists them) append without a search.
  template <class Q, class T>
  void Set(Q&& key, T&& value) {
    if (_dict.empty() || _dict.rbegin()->first < key) {
      _dict.emplace_hint(_dict.end(), K(std::forward<Q>(key)), std::forward<T>(value));
      return;
    }
    auto it = _dict.find(key);
    if (it != _dict.end()) {
      it->second = std::forward<T>(value);
    } else {
      _dict.emplace(K(std::forward<Q>(key)), std::forward<T>(value));
    }
  }

  std::vector<K> Keys() const {
    std::vector<K> out;
    out.reserve(_dict.size());
    for (auto& [k, v] : _dict) out.push_back(k);
    return out;
  }
  std::vector<V> Values() const {
    std::vector<V> out;
    out.reserve(_dict.size());
    for (auto& [k, v] : _dict) out.push_back(v);
    return out;
  }
  int Count() const { return static_cast<int>(_dict.size()); }
  bool IsReadOnly() const { return false; }

  /// An existing key is the caller's error.
  void Add(const K& key, const V& value) {
    if (!_dict.emplace(key, value).second) throw std::invalid_argument("key already in dictionary");
  }
  void Add(const std::pair<K, V>& item) { Add(item.first, item.second); }
  template <class Q>
  bool Remove(const Q& key) {
    auto it = _dict.find(key);
    if (it == _dict.end()) return false;
    _dict.erase(it);
    return true;
  }
  /// A pair is removed by its key alone, whatever its value.
  bool Remove(const std::pair<K, V>& item) { return Remove(item.first); }
  template <class Q>
  bool ContainsKey(const Q& key) const {
    return _dict.find(key) != _dict.end();
  }
  /// Tests the key alone.
  bool Contains(const std::pair<K, V>& item) const { return ContainsKey(item.first); }
  template <class Q>
  bool TryGetValue(const Q& key, V& value) const {
    auto it = _dict.find(key);
    if (it == _dict.end()) return false;
    value = it->second;
    return true;
  }
  /// The value or null, without copying it.
  template <class Q>
  const V* Find(const Q& key) const {
    auto it = _dict.find(key);
    return it == _dict.end() ? nullptr : &it->second;
  }
  void Clear() { _dict.clear(); }
  void CopyTo(std::vector<std::pair<K, V>>& array, size_t index) const {
    if (array.size() < index + _dict.size()) array.resize(index + _dict.size());
    for (auto& [k, v] : _dict) array[index++] = {k, v};
  }

  iterator begin() { return _dict.begin(); }
  iterator end() { return _dict.end(); }
  const_iterator begin() const { return _dict.begin(); }
  const_iterator end() const { return _dict.end(); }

 private:
  Map _dict;
};
