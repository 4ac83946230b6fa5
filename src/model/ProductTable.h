#pragma once

#include <juce_core/juce_core.h>

// The maker's MIDI devices that the firmware upgrader knows: their product ids, display names,
// the port names they show up under and the firmware files that suit them.

// The id of a device whose port name matches no pattern.
constexpr int unknownProductId = 2000;

// How a firmware file name is judged for a product.
enum class FirmwareFileRule
{
    anyFile,        // every file suits
    namePattern,    // the name matches the product's own pattern
    rSeries,        // the plain R models' firmware
    rPlusSeries     // the R models' VST / Ostrel III firmware
};

// One row of the product table.
struct ProductModel
{
    int id;
    const char* displayName;
    FirmwareFileRule fileRule;
    const char* filePattern;    // for FirmwareFileRule::namePattern only
};

// The table row of a product id, or nullptr for an id the table does not hold.
const ProductModel* findProductModel (int productId);

// True for every id except unknownProductId; the table is not consulted.
bool isKnownProductId (int productId);

// The display name of a product, "Unknown" for any id the table does not hold.
juce::String productDisplayName (int productId);

// A product id held by value.
class ProductId
{
public:
    ProductId() = default;
    ProductId (int productId) : id (productId) {}

    int getValue() const                { return isKnown() ? id : unknownProductId; }
    juce::String getDisplayName() const { return productDisplayName (getValue()); }
    bool isUnknown() const              { return id == unknownProductId; }
    bool isKnown() const                { return isKnownProductId (id); }

private:
    int id = unknownProductId;
};

// The product whose port-name pattern first matches the lower-cased, trimmed name.
ProductId productIdFromDeviceName (const juce::String& deviceName);
