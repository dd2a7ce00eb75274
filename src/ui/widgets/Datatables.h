#pragma once
// The list widgets: a fixed set of slots, each showing one data record, and the controllers that
// fill them from a list of records of one class.
//   DatatableUiElement   a slot: Initialize(record) shows it; OnDataProvide hands it back.
//   DatatableButton      a tappable slot: the record's colour tints its image, its sprite shows in
//                        it, its name (a NameAttribute under StaticsTag, if any) in its label; it
//                        looks selected exactly while the record holds SelectedStatusAttribute
//                        (followed while shown); a tap raises OnDataProvide while interactable.
//                        Initialize(none) hides the slot.
//   EquipmentButton      an equipment piece: its item's picture, the novelty marker, its price
//                        while it is available and not yet owned, "Level N" while it is out of
//                        reach (then it is tinted as unavailable and ignores taps).
//   DatatableField       a text slot (the fighter's name): edits one string record and raises
//                        OnDataProvide with it on every change.
//   StaticDatatableUiElementsController  slot i shows record i (none past the end); forwards
//                        every slot's OnDataProvide while enabled.
//   EquipmentsDatatableUiElementsController  also shows its marker while any listed record is new.
// Subscriptions to records last until the next Initialize or destruction.
#include <memory>
#include <typeindex>
#include <vector>

#include "attributes/Contracts.h"
#include "attributes/ISelectable.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/di/Injectable.h"
#include "engine/render/Color.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/InputField.h"
#include "engine/uikit/Text.h"
#include "ui/UiElement.h"
#include "ui/UiElementTypes.h"
#include "ui/widgets/Indicators.h"

namespace ragduel::attributes {
class IAttributable;
class StringData;
}  // namespace ragduel::attributes
namespace ragduel::economy {
class ItemsManager;
}

namespace ragduel::ui {

using DataRecord = std::shared_ptr<attributes::ModelObject>;
using DataRecords = std::vector<DataRecord>;
using DataEvent = engine::Event<const DataRecord&>;

class DatatableUiElement : public UiElement {
 public:
  virtual DataEvent& OnDataProvide() = 0;
  virtual void Initialize(DataRecord data) = 0;
  const DataRecord& Data() const { return _data; }

 protected:
  DataRecord _data;
};

class DatatableButton : public DatatableUiElement, public attributes::ISelectable {
 public:
  ~DatatableButton() override;

  // Authored parts; each may be none.
  void SetParts(engine::uikit::Image* image, engine::GameObject* selectedStateObject,
                engine::uikit::Text* labelText = nullptr);
  engine::uikit::Image* GetImage() const { return _image.Get(); }

  DataEvent& OnDataProvide() override { return _onDataProvide; }
  void Initialize(DataRecord data) override;

  engine::Event<ISelectable&>& OnSelected() override { return _onSelected; }
  engine::Event<ISelectable&>& OnDeselected() override { return _onDeselected; }
  bool IsSelected() const override { return _isSelected; }
  void Select() override;
  void Deselect() override;
  // Whether the selected look shows.
  bool LooksSelected() const;

  void PointerClick(const input::InputData& inputData) override;

 protected:
  virtual void OnAttributeAddedHandler(const std::shared_ptr<attributes::ITag>& tag,
                                       const std::shared_ptr<attributes::IAttribute>& attribute);
  virtual void OnAttributeRemovedHandler(const std::shared_ptr<attributes::ITag>& tag,
                                         const std::shared_ptr<attributes::IAttribute>& attribute);
  // Leaves the previous record and remembers `data` (its holder, or none).
  attributes::IAttributable* Follow(DataRecord data);
  void Subscribe(attributes::IAttributable& holder);
  engine::uikit::Text* Label() const { return _labelText.Get(); }

 private:
  void Unfollow();

  engine::Ref<engine::uikit::Image> _image;
  engine::Ref<engine::GameObject> _selectedStateObject;
  engine::Ref<engine::uikit::Text> _labelText;
  bool _isSelected = false;
  std::shared_ptr<attributes::IAttributable> _followed;  // the record whose events are heard
  DataEvent _onDataProvide;
  engine::Event<ISelectable&> _onSelected;
  engine::Event<ISelectable&> _onDeselected;
};

class EquipmentButton final : public DatatableButton, public engine::di::Injectable<EquipmentButton> {
 public:
  void Construct(std::shared_ptr<economy::ItemsManager> itemsManager) { _itemsManager = std::move(itemsManager); }
  void SetEquipmentParts(ItemPricer* pricer, engine::uikit::Text* levelText, engine::GameObject* noveltyStatusObject,
                         engine::render::Color available, engine::render::Color notAvailable);
  ItemPricer* Pricer() const { return _itemPricer.Get(); }
  engine::uikit::Text* LevelText() const { return _itemLevelText.Get(); }
  engine::GameObject* NoveltyStatusObject() const { return _noveltyStatusObject.Get(); }
  bool IsAvailable() const { return _isAvailable; }

  void Initialize(DataRecord data) override;
  void PointerClick(const input::InputData& inputData) override;

 protected:
  void OnAttributeAddedHandler(const std::shared_ptr<attributes::ITag>& tag,
                               const std::shared_ptr<attributes::IAttribute>& attribute) override;
  void OnAttributeRemovedHandler(const std::shared_ptr<attributes::ITag>& tag,
                                 const std::shared_ptr<attributes::IAttribute>& attribute) override;

 private:
  engine::Ref<ItemPricer> _itemPricer;
  engine::Ref<engine::uikit::Text> _itemLevelText;
  engine::Ref<engine::GameObject> _noveltyStatusObject;
  engine::render::Color _availableColor = engine::render::Color::White();
  engine::render::Color _notAvailableColor = engine::render::Color::White();
  std::shared_ptr<economy::ItemsManager> _itemsManager;
  bool _isAvailable = false;
};

class DatatableField final : public DatatableUiElement {
 public:
  void SetInputField(engine::uikit::InputField* inputField);
  engine::uikit::InputField* InputField() const { return _inputField.Get(); }

  DataEvent& OnDataProvide() override { return _onDataProvide; }
  // A StringData is remembered and shown; anything else changes nothing.
  void Initialize(DataRecord data) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnValueChanged(const std::string& text);
  void Listen(bool listen);

  engine::Ref<engine::uikit::InputField> _inputField;
  std::shared_ptr<attributes::StringData> _stringData;
  bool _listening = false;
  DataEvent _onDataProvide;
};

class DatatableUiElementsController : public engine::Component {
 public:
  explicit DatatableUiElementsController(std::type_index dataType) : _dataType(dataType) {}
  // The exact record class this list shows.
  std::type_index DataType() const { return _dataType; }
  const DataRecords& Datas() const { return _datas; }

  virtual DataEvent& OnDataProvide() = 0;
  virtual void Initialize(const DataRecords& datas) { _datas = datas; }

 protected:
  DataRecords _datas;

 private:
  std::type_index _dataType;
};

class StaticDatatableUiElementsController : public DatatableUiElementsController {
 public:
  using DatatableUiElementsController::DatatableUiElementsController;
  // The slots, in order; they are children of the list and live as long as it does.
  void SetSlots(std::vector<DatatableUiElement*> slots);
  const std::vector<DatatableUiElement*>& Slots() const { return _datatableUiElements; }

  DataEvent& OnDataProvide() override { return _onDataProvide; }
  void Initialize(const DataRecords& datas) override;

 protected:
  void OnEnable() override { Listen(true); }
  void OnDisable() override { Listen(false); }

 private:
  void Listen(bool listen);
  void Forward(const DataRecord& data) { _onDataProvide.Invoke(data); }

  std::vector<DatatableUiElement*> _datatableUiElements;
  bool _listening = false;
  DataEvent _onDataProvide;
};

class EquipmentsDatatableUiElementsController final : public StaticDatatableUiElementsController {
 public:
  using StaticDatatableUiElementsController::StaticDatatableUiElementsController;
  void SetNoveltyStatusObject(engine::GameObject* object) { _noveltyStatusObject = object; }
  engine::GameObject* NoveltyStatusObject() const { return _noveltyStatusObject.Get(); }

  void Initialize(const DataRecords& datas) override;

 protected:
  void OnDestroy() override { Unfollow(); }

 private:
  void Unfollow();
  void OnAttributeRemovedHandler(const std::shared_ptr<attributes::ITag>& tag,
                                 const std::shared_ptr<attributes::IAttribute>& attribute);

  engine::Ref<engine::GameObject> _noveltyStatusObject;
  std::vector<std::shared_ptr<attributes::IAttributable>> _followed;  // the new records heard
};

RAGDUEL_REGISTER_UI_ELEMENT(DatatableButton);
RAGDUEL_REGISTER_UI_ELEMENT(EquipmentButton);
RAGDUEL_REGISTER_UI_ELEMENT(DatatableField);

}  // namespace ragduel::ui
