/*
 * Checks the product table: matching a MIDI port name to a product id, the display name and model
 * row of each id, each product's firmware file-name rule, and which models send the short
 * upgrade-mode message. productIdFromDeviceName returns a ProductId whose value is 2000 when no
 * pattern matches. getProductModel gives every id a row, falling back to an unknown row that keeps
 * the requested id. Name matching ignores case and surrounding whitespace, treats hyphens and
 * underscores like spaces, and finds a pattern inside a longer name, so patterns contained in
 * other patterns must be tried after them.
 */
#include <gtest/gtest.h>
#include "firmware/FirmwareUpgradeComponent.h"
#include "model/ProductTable.h"

namespace
{
    // A port name and the product id it must resolve to.
    struct PortNameCase
    {
        const char* portName;
        // The expected id; 2000 means no pattern may match the name.
        int productId;
    };

    // One port name per device-name pattern, in the table's order, then the names whose
    // product depends on which pattern is tested first.
    const PortNameCase portNameCases[] =
    {
        { "Sorvik Tarsel S",                    130 },
        { "Sorvik Tarsel",                       94 },
        { "Sorvik Lumetra Side",                177 },
        { "Sorvik Lumetra",                     176 },
        { "Sorvik Corvan Side",                  89 },
        { "Sorvik Corvan",                       79 },
        { "Arvel Dun Plus",                     156 },
        { "Arvel Dun",                          117 },
        { "Arvel Rho Plus",                     161 },
        { "Arvel Rho",                          118 },
        { "Arvel Bex Plus",                     170 },
        { "Arvel Wave",                         186 },
        { "ArvelMini",                          179 },
        { "Kelvra 3Z",                          147 },
        { "Kelvra 4Z",                          148 },
        { "Kelvra 5Z",                          149 },
        { "Kelvra 6Z",                          150 },
        { "Kelvra 8Z",                          151 },
        { "Kelvra 3R VST",                      133 },
        { "Kelvra 3R (OS III)",                 133 },
        { "Kelvra 4R VST",                      134 },
        { "Kelvra 4R (OS III)",                 134 },
        { "Kelvra 5R VST",                      135 },
        { "Kelvra 5R (OS III)",                 135 },
        { "Kelvra 6R VST",                      136 },
        { "Kelvra 6R (OS III)",                 136 },
        { "Kelvra 8R VST",                      137 },
        { "Kelvra 8R (OS III)",                 137 },
        { "Kelvra 3R",                          111 },
        { "Kelvra 4R",                          112 },
        { "Kelvra 5R",                          113 },
        { "Kelvra 6R",                          114 },
        { "Kelvra 8R",                          126 },
        { "Kelvra 3 Mini",                      141 },
        { "Kelvra 4 Mini",                      142 },
        { "Kelvra 5 Mini",                      143 },
        { "Kelvra 6 Mini",                      144 },
        { "Kelvra 8 Mini",                      145 },
        { "Kel Vra 3",                          101 },
        { "Kel Vra 4",                          102 },
        { "Kel Vra 5",                          103 },
        { "Kel Vra 6",                          104 },
        { "Kel Vra 8",                          125 },

        { "Brenmark Sorvik Lumetra Side MIDI 1", 177 },
        { "Brenmark Sorvik Lumetra MIDI 1",      176 },
        { "Sorvik Tarsel S MIDI",                130 },
        { "Kelvra 5R VST 2",                     135 },
        { "Kelvra-3-Mini",                       141 },
        { "Arvel Rho Plus 1",                    161 },
    };

    // The same products reached through changed case, blanks at either end (spaces, tab, newline),
    // and hyphens or underscores in place of spaces.
    const PortNameCase caseAndBlankCases[] =
    {
        { "  Brenmark SORVIK Lumetra Side  ",    177 },
        { "\tsorvik lumetra side\n",             177 },
        { "Brenmark-Sorvik-Lumetra-Side",        177 },
        { "SORVIK_LUMETRA",                      176 },
        { " ARVELMINI ",                         179 },
        { "KELVRA 3R (os iii)",                  133 },
    };

    // Names that must give 2000: empty or blank strings, unrelated devices, a maker name with no
    // model, a family word alone, and two words run together where the pattern has a space.
    const PortNameCase unrecognisedCases[] =
    {
        { "",                                   2000 },
        { "   ",                                2000 },
        { "USB Audio Device",                   2000 },
        { "Brenmark firmware upgrade",          2000 },
        { "Kelvra 8",                           2000 },    // the plain models need a character inside the word
        { "Kelvra R",                           2000 },    // no port name gives 110
        { "Sorvik",                             2000 },
        { "SorvikLumetra",                      2000 },
    };

    void expectProducts (const PortNameCase* cases, size_t numCases)
    {
        // Reads each result through getValue and reports the port name on failure, so a mismatch
        // shows which name broke.
        for (size_t i = 0; i < numCases; ++i)
            EXPECT_EQ (productIdFromDeviceName (cases[i].portName).getValue(), cases[i].productId)
                << "port name \"" << cases[i].portName << "\"";
    }
}

TEST (ProductTable, EveryPatternRecognisesItsOwnPortName)
{
    // Names that contain a second pattern only pass when the longer one is tried first: 130's name
    // extends 94's, 161's extends 118's, and the 133 to 137 names extend those of 111 to 126.
    expectProducts (portNameCases, std::size (portNameCases));
}

TEST (ProductTable, CaseAndSurroundingBlanksDoNotMatter)
{
    // Any of these failing means normalisation of case, blanks or separators has changed.
    expectProducts (caseAndBlankCases, std::size (caseAndBlankCases));
}

TEST (ProductTable, UnrecognisedPortNamesGiveTheUnknownProduct)
{
    // Besides the list, one result is checked through the ProductId accessors.
    expectProducts (unrecognisedCases, std::size (unrecognisedCases));

    auto unknown = productIdFromDeviceName ("USB Audio Device");
    // isUnknown and isKnown are opposites on this value, and its display name is "Unknown".
    EXPECT_TRUE (unknown.isUnknown());
    EXPECT_FALSE (unknown.isKnown());
    EXPECT_EQ (unknown.getDisplayName(), "Unknown");
}

TEST (ProductTable, DisplayNames)
{
    // Ids with no row (2000, 0, 5, 178 and -1) all display as "Unknown". Id 110 has a display name
    // although no port name resolves to it, and 133 to 137 display a longer form than their port
    // names.
    const std::pair<int, const char*> names[] =
    {
        {  79, "Sorvik Corvan" },          {  89, "Sorvik Corvan Side" },     {  94, "Sorvik Tarsel" },
        { 101, "Kelvra 3" },               { 102, "Kelvra 4" },               { 103, "Kelvra 5" },
        { 104, "Kelvra 6" },               { 110, "Kelvra R" },               { 111, "Kelvra 3R" },
        { 112, "Kelvra 4R" },              { 113, "Kelvra 5R" },              { 114, "Kelvra 6R" },
        { 117, "Arvel Dun" },              { 118, "Arvel Rho" },              { 125, "Kelvra 8" },
        { 126, "Kelvra 8R" },              { 130, "Sorvik Tarsel S" },        { 133, "Kelvra 3R (Ostrel III)" },
        { 134, "Kelvra 4R (Ostrel III)" }, { 135, "Kelvra 5R (Ostrel III)" }, { 136, "Kelvra 6R (Ostrel III)" },
        { 137, "Kelvra 8R (Ostrel III)" }, { 141, "Kelvra 3 Mini" },          { 142, "Kelvra 4 Mini" },
        { 143, "Kelvra 5 Mini" },          { 144, "Kelvra 6 Mini" },          { 145, "Kelvra 8 Mini" },
        { 147, "Kelvra 3Z" },              { 148, "Kelvra 4Z" },              { 149, "Kelvra 5Z" },
        { 150, "Kelvra 6Z" },              { 151, "Kelvra 8Z" },              { 156, "Arvel Dun Plus" },
        { 161, "Arvel Rho Plus" },         { 170, "Arvel Bex Plus" },         { 176, "Sorvik Lumetra" },
        { 177, "Sorvik Lumetra Side" },    { 179, "ArvelMini" },              { 186, "Arvel Wave" },
        { 2000, "Unknown" },               { 0, "Unknown" },                  { 5, "Unknown" },
        { 178, "Unknown" },                { -1, "Unknown" },
    };

    for (auto& [id, name] : names)
        EXPECT_EQ (productDisplayName (id), name) << "product " << id;
}

TEST (ProductTable, ProductIdValues)
{
    // isKnownProductId rejects only the unknown value: 5 counts as known even though the table has
    // no row for it.
    EXPECT_TRUE (isKnownProductId (5));
    EXPECT_TRUE (isKnownProductId (176));
    EXPECT_FALSE (isKnownProductId (2000));

    // A default-constructed ProductId holds unknownProductId.
    ProductId unset;
    EXPECT_EQ (unset.getValue(), unknownProductId);
    EXPECT_TRUE (unset.isUnknown());

    ProductId extender (177);
    EXPECT_EQ (extender.getValue(), 177);
    EXPECT_TRUE (extender.isKnown());
    EXPECT_EQ (extender.getDisplayName(), "Sorvik Lumetra Side");

    // Known but outside the table: the value is kept, while the display name falls back to
    // "Unknown".
    ProductId notInTable (5);
    EXPECT_EQ (notInTable.getValue(), 5);
    EXPECT_TRUE (notInTable.isKnown());
    EXPECT_EQ (notInTable.getDisplayName(), "Unknown");
}

TEST (ProductTable, FirmwareFileRules)
{
    // One file name, one product, and whether that product accepts the file.
    struct FileCase
    {
        const char* fileName;
        int productId;
        bool accepted;
    };

    // Paired rows show each rule from both sides. Plain R products 111 and 113 refuse the files
    // with an extra model word after the r, which 133 and 135 require. Each of 94 and 130 refuses
    // the other's file, and 117 and 118 refuse their Plus models' files. 79 refuses its own
    // single-name file but shares the combined file with 89, as 176 does with 177. Both 126 and
    // 110 take the 8r file.
    const FileCase cases[] =
    {
        { "kelvra_3r_v1",                        111, true },
        { "kelvra_3r_v1",                        133, false },
        { "kelvra_3r_vst_v1",                    133, true },
        { "kelvra_3r_vst_v1",                    111, false },
        { "kelvra_5r_ostrel_iii_v2",             135, true },
        { "kelvra_5r_ostrel_iii_v2",             113, false },
        { "kelvra_8r_v4",                        126, true },
        { "kelvra_8r_v4",                        110, true },
        { "kelvra_3r",                           111, false },    // both R rules need a character after the r
        { "kelvra_3r",                           133, false },
        { "sorvik_tarsels_v2",                   130, true },
        { "sorvik_tarsels_v2",                    94, false },
        { "sorvik_tarsel_v3",                     94, true },
        { "sorvik_tarsel_v3",                    130, false },
        { "sorvik_corvan_side_v2",                79, true },
        { "sorvik_corvan_side_v2",                89, true },
        { "sorvik_corvan_v2",                     79, false },
        { "sorviklumetra_sorviklumetraside_v1_14", 176, true },
        { "sorviklumetra_sorviklumetraside_v1_14", 177, true },
        { "sorvik_lumetra_v1_14",                176, false },
        { "arvel_dun_v1",                        117, true },
        { "arvel_dunplus_v1",                    117, false },
        { "arvel_dunplus_v1",                    156, true },
        { "arvel_rho_v1",                        118, true },
        { "arvel_rhoplus_v1",                    161, true },
        { "arvel_rho_v1",                        161, false },
        { "arvel_mini_v1",                       179, true },
        { "arvel_wave_v1",                       186, true },
        { "arvel_mini_v1",                       186, false },
        { "kelvra_4z_v3",                        148, true },
        { "kelvra_4_v3",                         148, false },
        { "anything",                            101, true },
        { "anything",                            145, true },
        { "anything",                            170, true },
        { "anything",                           2000, true },
        { "anything",                              5, true },
        { "",                                    176, false },
        { "Sorvik_Tarsel_V3",                     94, true },
    };

    // Products 101, 145, 170, 2000 and 5 accept the unrelated name "anything", 176 refuses an
    // empty name, and the mixed-case last row is accepted, so file matching ignores case.
    for (auto& c : cases)
        EXPECT_EQ (brenmark::FirmwareUpgradeComponent::isMatchingFirmwareFile (c.fileName, c.productId), c.accepted)
            << "file \"" << c.fileName << "\" for product " << c.productId;
}

TEST (ProductTable, OnlyTheFirstKelvraModelsTakeTheShortEnterUpgradeModeForm)
{
    // The short form is expected only for 101 to 104; 100 and 105 sit just outside that range, and
    // ids without a row get false.
    for (const auto id : { 79, 94, 100, 101, 102, 103, 104, 105, 110, 125, 141, 176, 177, 2000 })
        EXPECT_EQ (getProductModel (id).sendsShortUpgradeModeMessage, id >= 101 && id <= 104) << "product " << id;
}

TEST (ProductTable, AnIdOutsideTheTableGetsTheUnknownRow)
{
    // unknownProductId itself takes the same fallback as ids that never had a row.
    for (const auto id : { -1, 0, 5, 178, unknownProductId })
    {
        const auto model = getProductModel (id);
        // The unknown row keeps the requested id in id and in both family ids, so each unlisted id
        // stays its own family.
        EXPECT_EQ (model.id, id);
        EXPECT_EQ (juce::String (model.displayName), "Unknown");
        EXPECT_EQ (juce::String (model.catalogueName), "firmware.xml");
        EXPECT_EQ (model.upgradeFamilyId, id);
        EXPECT_EQ (model.mappingFamilyId, id);
        // The unknown row accepts any firmware file name, and the first slot of its
        // portNamePatterns is nullptr.
        EXPECT_TRUE (model.firmwareFiles.accepts ("anything"));
        EXPECT_EQ (model.portNamePatterns[0], nullptr);
    }
}
