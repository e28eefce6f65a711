// One directional light and an ambient term, then the fog.
precision highp float;

in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vFog;

uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;  // towards the light, unit length
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;

out vec4 fragColor;

void main() {
    vec4 base = uColor * vColor * texture(uTexture, vUv);
    float diffuse = max(dot(normalize(vNormal), uLightDirection), 0.0);
    vec3 lit = base.rgb * (uAmbient + uLightColor * diffuse);
    fragColor = vec4(mix(uFogColor, lit, vFog), base.a);
}
