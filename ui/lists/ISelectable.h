#pragma once
// An entry of a list that keeps its own selected state (often in the record it shows). The list
// box asks it for the state when it makes the entry's row and tells it of every change; an entry
// may ignore SelectItem while its own rule makes it unselectable.
class ISelectable {
public:
    virtual ~ISelectable() = default;
    virtual void DeselectItem() = 0;
    virtual bool IsItemSelected() const = 0;
    virtual void SelectItem() = 0;
};
