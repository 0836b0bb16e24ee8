/*
 * Holds the whole text of the help screen as one table, in the order in which the tabs appear.
 * Each entry gives the tab caption, the title, the introduction and then the points, which the
 * page numbers by their position. The first section has five points, for example, and so gets
 * cards 1 to 5. The shortcuts are described here as plain text with no link to the code that
 * handles the keys, so a changed key has to be changed here as well.
 */
#include "ui/help/help_sections.h"

#include "i18n/build_settings.h"

namespace arvelo {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference and index into it again later, as the help page does on a language change. The first
// three fields of a section are all strings, so the compiler does not notice if two of them are
// swapped. The support address is joined into its point while the table is built, and the page
// receives one finished string.
const std::vector<HelpSection>& helpSections() {
    static const std::vector<HelpSection> sections = {
        {"Začínáme",
         "Vítej v ARVELO Turnaje!",
         "Program funguje offline a nevyžaduje registraci.",
         {"Vyber sport a nastav pravidla turnaje.", "Přidej hráče ze své databáze do startovní listiny.",
          "Zkontroluj startovné a případné výkonnostní skupiny A až D.",
          "Vytvoř rozlosování a nasaď připravené zápasy.",
          "Zapisuj výsledky; postupy a pořadí se dopočítají automaticky."}},
        {"Systémy",
         "Turnajové systémy",
         "Systém zvol podle počtu účastníků a času, který máte.",
         {"Jednoduchá eliminace: po první prohře účastník končí.", "Dvojitá eliminace: účastník končí po druhé prohře.",
          "Každý s každým: všichni odehrají zápas se všemi.",
          "Švýcarský systém: soupeři se průběžně párují podle výsledků.",
          "Skupiny + play-off a šipkařský systém UK Open."}},
        {"Průběh",
         "Průběh turnaje",
         "V horní liště najdeš hlavní ovládání rozehraného turnaje.",
         {"Nasadit přidělí další připravený zápas na volné stanoviště.",
          "Ručně umožní vybrat konkrétní připravený zápas.", "Výsledek ukončí rozehraný zápas a uloží skóre.",
          "Nedostupného hráče můžeš dočasně vyřadit z nabídky.",
          "Zpět vrátí poslední změnu; diskvalifikace vždy ukáže dopad před potvrzením."}},
        {"Klávesnice",
         "Klávesové zkratky",
         "Na obrazovce turnaje stačí k hlavním akcím jedna klávesa.",
         {"N: nasadí další zápas na volné stanoviště.", "M: ručně zvolí zápas pro volné stanoviště.",
          "R: zadá výsledek rozehraného zápasu.", "L: přidá opožděného účastníka.", "S: otevře pořadí.",
          "B: přepne mezi seznamem kol a pavoukem.", "Ctrl+E: uloží turnaj jako CSV.",
          "Ctrl+P: vytiskne pavouka (i ze seznamu kol).", "Ctrl+Z: vrátí poslední změnu.",
          "Ctrl+Shift+Z nebo Ctrl+Y: znovu provede vrácenou změnu.",
          "F11: na tabuli pro hráče zapne a vypne celou obrazovku.",
          "Ctrl+N: na úvodní obrazovce založí nový turnaj."}},
        {"Export",
         "Export a záloha",
         "Každá potvrzená změna se automaticky ukládá.",
         {"CSV otevřeš v Excelu nebo LibreOffice.", "PDF je určeno pro zveřejnění a tisk z běžného prohlížeče.",
          "Databáze je uložená lokálně v počítači pořadatele.",
          "Při prvních ostrých turnajích doporučujeme také papírovou zálohu."}},
        {"Tipy",
         "Tipy a triky",
         "Pár drobností, které urychlí práci pořadatele.",
         {"Nejdříve zkontroluj startovní listinu, potom teprve losuj.",
          "U velkých pavouků posouvej plochu myší a sleduj zvýrazněné zápasy.",
          "Textové průvodce můžeš znovu zapnout v hlavní nabídce v Nastavení.",
          "Při potížích pošli CSV a snímek obrazovky na " + std::string(BuildSettings::supportEmail) + "."}},
    };
    return sections;
}

}  // namespace arvelo
