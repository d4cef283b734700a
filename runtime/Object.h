/*
 * Holds the state of one node and its links in the tree, with the platform's overrides beside
 * runtime accessors that give the concrete widget types. Ownership runs downwards through
 * unique_ptr, while the parent and world pointers are raw and point back up. InitActive sets the
 * active flag without telling the world; SetActive is the path that does tell it.
 */
#pragma once
// The runtime's scene object: a node of a scene tree that owns its children,
// widgets and components.

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "runtime/Widgets.h"

namespace centurion::rt {

class World;

class Object final : public GameObject {
 public:
  Object(World& world, std::string name, Object* parent);
  ~Object() override;

  const std::string& name() const override { return name_; }
  std::string path() const override;
  bool activeSelf() const override { return active_; }
  bool activeInHierarchy() const override { return hierarchyActive_; }
  void SetActive(bool active) override;

  Vec3 position() const override { return position_; }
  void SetPosition(Vec3 position) override { position_ = position; }
  Quat rotation() const override { return rotation_; }
  void SetRotation(Quat rotation) override { rotation_ = rotation; }
  int layer() const override { return layer_; }
  void SetLayer(int layer) override { layer_ = layer; }
  const std::string& tag() const override { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  GameObject* parent() const override { return parent_; }
  Object* parentObject() const { return parent_; }
  // Builds a new list on each call and leaves out destroyed children; childObjects gives the owned
  // list itself, with destroyed ones still in it.
  std::vector<GameObject*> children() const override;
  const std::vector<std::unique_ptr<Object>>& childObjects() const { return children_; }
  GameObject* Find(std::string_view relativePath) const override;
  // Gives nullptr as soon as one step of the path has no match.
  Object* FindObject(std::string_view relativePath) const;
  Object* Child(std::string_view name) const;

  const std::vector<Component*>& components() const override { return componentView_; }

  Label* label() const override { return label_.get(); }
  Image* image() const override { return image_.get(); }
  Button* button() const override { return button_.get(); }
  Slider* slider() const override { return slider_.get(); }
  Toggle* toggle() const override { return toggle_.get(); }
  Dropdown* dropdown() const override { return dropdown_.get(); }
  std::vector<AudioSource*> audioSources() const override;
  AudioSource* AddAudioSource() override;

  // Runtime-side access.
  LabelImpl* labelImpl() const { return label_.get(); }
  ImageImpl* imageImpl() const { return image_.get(); }
  ButtonImpl* buttonImpl() const { return button_.get(); }
  SliderImpl* sliderImpl() const { return slider_.get(); }
  ToggleImpl* toggleImpl() const { return toggle_.get(); }
  DropdownImpl* dropdownImpl() const { return dropdown_.get(); }
  const std::vector<std::unique_ptr<AudioSourceImpl>>& audioImpls() const { return audio_; }
  // The label if there is one, else the image, else nullptr.
  GraphicImpl* graphic() const;

  LabelImpl& AddLabel();
  ImageImpl& AddImage();
  ButtonImpl& AddButton();
  SliderImpl& AddSlider();
  ToggleImpl& AddToggle();
  DropdownImpl& AddDropdown();
  AudioSourceImpl& AddAudio();

  // Takes ownership. The returned reference stays valid as the list grows, since the list moves
  // pointers and not the objects.
  Object& AddChild(std::unique_ptr<Object> child);
  // Hands ownership to the caller, or gives nullptr when child is not a direct child. Dropping the
  // result destroys the subtree.
  std::unique_ptr<Object> RemoveChild(Object& child);
  void AddComponent(std::unique_ptr<Component> component);

  // Kept across scene loads (roots only).
  bool kept() const { return kept_; }
  void SetKept() { kept_ = true; }
  void SetName(std::string name) { name_ = std::move(name); }
  bool destroyed() const { return destroyed_; }
  // Only sets the mark: the object stays in its parent's list, but SetActive does nothing from
  // then on.
  void MarkDestroyed() { destroyed_ = true; }
  // Sets the flag from scene data, before the object is live.
  void InitActive(bool active);
  // Expires when the object is gone; for listeners that call no component.
  LifeToken lifeToken() const { return life_; }

 private:
  // Must run after active_ or parent_ changes, or the cached flags of the subtree go stale.
  void RefreshHierarchyActive();

  World* world_;
  std::string name_;
  // Not owned; nullptr for a root or a detached object.
  Object* parent_;
  bool active_ = true;
  bool hierarchyActive_ = true;  // cached: this and every ancestor active
  bool destroyed_ = false;
  bool kept_ = false;
  Vec3 position_;
  Quat rotation_;
  int layer_ = 0;
  std::string tag_;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  // The pointers of components_, index for index, so that components() can return a reference
  // without building a list.
  std::vector<Component*> componentView_;
  std::unique_ptr<LabelImpl> label_;
  std::unique_ptr<ImageImpl> image_;
  std::unique_ptr<ButtonImpl> button_;
  std::unique_ptr<SliderImpl> slider_;
  std::unique_ptr<ToggleImpl> toggle_;
  std::unique_ptr<DropdownImpl> dropdown_;
  std::vector<std::unique_ptr<AudioSourceImpl>> audio_;
  // Declared last, so it is the first member released once the destructor body has destroyed the
  // components.
  std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

}  // namespace centurion::rt
