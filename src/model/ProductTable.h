#pragma once

#include <juce_core/juce_core.h>
#include <array>

// The maker's MIDI devices that the editor and the firmware upgrader know: one record per
// product, holding every fact about it that the code depends on.

// The id of a device whose port name matches no pattern.
constexpr int unknownProductId = 2000;

// The products the editor shows: the Sorvik Lumetra and its extender, the Sorvik Lumetra Side.
constexpr int mainUnitProductId = 176;
constexpr int extenderProductId = 177;

// Which firmware files suit a product, judged by the file's name without folder and extension,
// lower-cased and trimmed: the name must match one of the accepted patterns (any name does when
// there is none) and none of the refused ones.
struct FirmwareFileRule
{
    std::array<const char*, 2> accepted;
    std::array<const char*, 2> refused;

    bool accepts (const juce::String& fileName) const;
};

// One row of the product table.
struct ProductModel
{
    int id;
    const char* displayName;
    FirmwareFileRule firmwareFiles;
    const char* catalogueName;                      // the firmware server's catalogue that lists it
    int upgradeFamilyId;                            // carried by the enter-upgrade-mode message
    int mappingFamilyId;                            // carried by the mapping's mode SysEx
    bool sendsShortUpgradeModeMessage;              // the 8-byte enter-upgrade-mode form follows the 9-byte one
    std::array<const char*, 2> portNamePatterns;    // the port names it shows up under, lower case
};

// The row of a product id. An id the table does not hold gets a row named "Unknown" that
// recognises no port, accepts every firmware file, is listed in the main catalogue and carries
// the id itself as both family ids.
ProductModel getProductModel (int productId) noexcept;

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
