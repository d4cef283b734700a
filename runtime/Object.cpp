/*
 * Keeps a tree of nodes in which each node caches whether it and its ancestors are active.
 * Activity flows downwards: a change at one node refreshes its whole subtree, and SetActive then
 * tells the world if the node's effective state changed. Nodes marked destroyed stay in their
 * parent's list until they are removed, so the child list and lookups by name pass over them.
 */
#include "runtime/Object.h"

#include "runtime/World.h"

namespace centurion::rt {

Object::Object(World& world, std::string name, Object* parent)
    : world_(&world), name_(std::move(name)), parent_(parent) {}

// Popping one at a time fixes the order, which the vector's own destructor does not promise.
Object::~Object() {
  // Components go before children and widgets, in reverse order of creation.
  while (!components_.empty()) components_.pop_back();
  componentView_.clear();
}

std::string Object::path() const {
  if (!parent_) return name_;
  return parent_->path() + "/" + name_;
}

// Works from the top down: a child reads its parent's cached flag, so the parent's must be up to
// date first.
void Object::RefreshHierarchyActive() {
  hierarchyActive_ = active_ && (!parent_ || parent_->hierarchyActive_);
  for (const auto& child : children_) child->RefreshHierarchyActive();
}

void Object::InitActive(bool active) {
  active_ = active;
  RefreshHierarchyActive();
}

void Object::SetActive(bool active) {
  if (active == active_ || destroyed_) return;
  const bool wasActive = hierarchyActive_;
  active_ = active;
  RefreshHierarchyActive();
  // Activating a child under an inactive parent changes only its own flag, so the world is not
  // told.
  if (wasActive != hierarchyActive_) world_->OnHierarchyActiveChanged(*this, hierarchyActive_);
}

std::vector<GameObject*> Object::children() const {
  std::vector<GameObject*> result;
  result.reserve(children_.size());
  for (const auto& c : children_)
    if (!c->destroyed_) result.push_back(c.get());
  return result;
}

Object* Object::Child(std::string_view name) const {
  for (const auto& c : children_)
    if (!c->destroyed_ && c->name_ == name) return c.get();
  return nullptr;
}

Object* Object::FindObject(std::string_view relativePath) const {
  const Object* current = this;
  // For "a/b" the first turn finds child "a" and leaves "b", and the second finds "b" and stops.
  // An empty path gives this object.
  while (!relativePath.empty()) {
    const auto slash = relativePath.find('/');
    const std::string_view head = relativePath.substr(0, slash);
    current = current->Child(head);
    if (!current) return nullptr;
    if (slash == std::string_view::npos) break;
    relativePath.remove_prefix(slash + 1);
  }
  return const_cast<Object*>(current);
}

GameObject* Object::Find(std::string_view relativePath) const { return FindObject(relativePath); }

std::vector<AudioSource*> Object::audioSources() const {
  std::vector<AudioSource*> result;
  for (const auto& a : audio_) result.push_back(a.get());
  return result;
}

AudioSource* Object::AddAudioSource() { return &AddAudio(); }

GraphicImpl* Object::graphic() const {
  if (label_) return label_.get();
  if (image_) return image_.get();
  return nullptr;
}

LabelImpl& Object::AddLabel() {
  // A second call replaces the first label and destroys it, so pointers to the old one must not be
  // kept.
  label_ = std::make_unique<LabelImpl>();
  label_->SetFadeTracker(world_);
  return *label_;
}
ImageImpl& Object::AddImage() {
  image_ = std::make_unique<ImageImpl>();
  image_->SetFadeTracker(world_);
  return *image_;
}
ButtonImpl& Object::AddButton() { return *(button_ = std::make_unique<ButtonImpl>()); }
SliderImpl& Object::AddSlider() { return *(slider_ = std::make_unique<SliderImpl>()); }
ToggleImpl& Object::AddToggle() { return *(toggle_ = std::make_unique<ToggleImpl>()); }
DropdownImpl& Object::AddDropdown() { return *(dropdown_ = std::make_unique<DropdownImpl>()); }
AudioSourceImpl& Object::AddAudio() {
  audio_.push_back(std::make_unique<AudioSourceImpl>(*world_));
  return *audio_.back();
}

Object& Object::AddChild(std::unique_ptr<Object> child) {
  child->parent_ = this;
  child->RefreshHierarchyActive();
  children_.push_back(std::move(child));
  return *children_.back();
}

std::unique_ptr<Object> Object::RemoveChild(Object& child) {
  for (auto it = children_.begin(); it != children_.end(); ++it) {
    if (it->get() == &child) {
      // Ownership moves out first, so the erase drops only an empty pointer and the child
      // survives.
      std::unique_ptr<Object> owned = std::move(*it);
      children_.erase(it);
      owned->parent_ = nullptr;
      owned->RefreshHierarchyActive();
      return owned;
    }
  }
  return nullptr;
}

void Object::AddComponent(std::unique_ptr<Component> component) {
  // The raw pointer is taken before the move empties component; both vectors keep the same index
  // for it.
  componentView_.push_back(component.get());
  components_.push_back(std::move(component));
}

}  // namespace centurion::rt
